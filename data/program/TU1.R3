Each recipe found is shown on the recipe form with this command line:

  (E)dit, (D)elete, (P)rint, (B)ack, (F)orward, Inde(x),
  (L)ist Ingredients, (I)nstructions, (R)esize, Mar(K),
  (C)hange Search, (M)ain Menu:

Press the letter of a command; no <RETURN> is needed.

 F  Forward: the next recipe that meets your criteria. At the end of
    the search "Recipe not found" offers (B)ack, (C)hange search and
    (M)ain Menu.
 B  Back: the recipe shown before this one. Larderwise remembers the
    last twenty recipes shown.
 X  Inde(x): the recipe form with fields 1-14.
 L  List Ingredients: the servings and the ingredient lines.
 I  Instructions: the preparation steps.
 R  Resize: the recipe for another number of servings.
 K  Mar(K): puts the recipe on the list of marked recipes for printing.
 E  Edit: change the recipe (see Editing a Recipe).


 D  Delete: asks you to type D once more; any other key keeps the
    recipe. A deleted recipe cannot be brought back. Larderwise shows
    "Updating sort and search indexes." while it takes the recipe out
    of the indexes; then you may go (B)ack, (F)orward, (C)hange Search
    or to the (M)ain Menu.
 P  Print: prints parts of this recipe (see Marking and Printing).
    It works only when the recipe file records a printer.
 C  Change Search: a new, empty search form.
 M  Main Menu.

Forward goes on with the same search from the recipe on the screen.
When you called up a recipe by its number, Forward shows the recipe
with the next number.

A recipe file of the short layout holds the form fields only; there
the commands X, L, I and R are not used.

