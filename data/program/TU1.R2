Choose 1 on the MAIN MENU. The search screen shows an empty recipe form
and tells you how the recipes are numbered.

BY NUMBER
Type a recipe number and press <RETURN>: that recipe is shown at once.
<ESC> returns to the MAIN MENU.

BY CRITERIA
Press <RETURN> without a number, then fill in the form with what you
are looking for. Leave a field empty when it does not matter. <RETURN>
goes on to the next field, <ESC> ends the form early, and <CTRL> Q
cancels the search.

After the last field (or <ESC>) Larderwise asks

   Enter the number of the line to change,
   <RETURN> when OK, or <CTRL>Q to cancel:

Type a field number to type that field again, or press <RETURN> to
search.

HOW THE FIELDS MATCH

 1-6   Name, Key Ingredient, Key Word, Cuisine, Source and Food Group
       match from their beginning: PIE finds PIE CRUST but not APPLE
       PIE, and the single letter P finds every entry that begins with P.
 7-9   Meal(s), Course(s), Temperature(s): type the code numbers shown
       under the form. Meal(s) 25 finds recipes for BRUNCH or SNACK.
 10    Effort: the most effort you want. 2 finds EASY and AVERAGE.
 11    Time: the longest time you have, as HH:MM. 1:30 finds recipes of
       an hour and a half or less; :45 means 45 minutes.
 12    Occasion: found anywhere in the field.
 13-14 Comments: each is found anywhere in either Comments line. Type
       one word in 13 and another in 14 to find recipes with both.

Fields 1-5 must begin with a letter, and their second character must be
a letter or a blank. Letters are always capitals.





ADDITIONAL INGREDIENTS
When the form is done, Larderwise asks "Search by additional
ingredients? (Y/N)". Answer Y to type up to sixteen ingredients on the
ingredient screen, one to a line, without quantities. A recipe is found
only if each of them begins a word in one of its ingredient lines:
FLOUR finds 2 CUPS FLOUR but not 2 CUPS RICEFLOUR.

SEARCH SPEED
Larderwise walks one index in alphabetical order: that of the first of
Name, Key Ingredient, Key Word, Cuisine and Source that you filled in
and whose index is on. A letter or two there keeps the search short;
with fields 1-5 empty, every recipe in the file is read. While it
searches, the screen reads "Searching in ... order."; press <ESC> to
stop the search.

NOT FOUND
"Recipe not found" lets you enter new criteria. If recipes were shown
already, you may go (B)ack to them, (C)hange search or go to the
(M)ain Menu.

