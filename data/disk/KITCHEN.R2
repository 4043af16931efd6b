SUBSTITUTIONS FOR BAKING

INSTEAD OF                 USE
1 cup buttermilk           1 tablespoon lemon juice or white vinegar with
                           milk to make 1 cup; let it stand 5 minutes
1 cup cake flour           1 cup all-purpose flour less 2 tablespoons,
                           plus 2 tablespoons cornstarch
1 cup self-rising flour    1 cup all-purpose flour, 1-1/2 teaspoons
                           baking powder and 1/4 teaspoon salt
1 teaspoon baking powder   1/4 teaspoon baking soda and 1/2 teaspoon
                           cream of tartar
1 tablespoon cornstarch    2 tablespoons flour (for thickening only)
1 cup brown sugar          1 cup sugar and 1 tablespoon molasses
1 cup honey                1-1/4 cups sugar and 1/4 cup more liquid
1 ounce unsweetened        3 tablespoons cocoa and 1 tablespoon butter
  chocolate                or oil
1 egg                      1 tablespoon ground flaxseed soaked in
                           3 tablespoons water for 5 minutes (in quick
                           breads, muffins and cookies only)

Baking is chemistry: change one thing at a time and note the result.
DAIRY AND FLAVORINGS

INSTEAD OF                 USE
1 cup sour cream           1 cup plain yogurt, thick (Greek) if you have it
1 cup heavy cream          3/4 cup milk and 1/4 cup melted butter (for
  (not for whipping)       sauces and baking only)
1 cup whole milk           1/2 cup evaporated milk and 1/2 cup water
1 cup ricotta              1 cup cottage cheese, drained and blended smooth
8 ounces mascarpone        8 ounces soft cream cheese beaten with
                           1/4 cup heavy cream
1 tablespoon fresh herbs   1 teaspoon dried herbs, crumbled
1 clove garlic             1/8 teaspoon garlic powder
1 small onion              1 tablespoon dried minced onion
1 tablespoon shallot       1 tablespoon onion and a little garlic
1 tablespoon fresh ginger  1/4 teaspoon ground ginger
1 teaspoon lemon zest      1/2 teaspoon lemon extract
1 tablespoon prepared      1 teaspoon dry mustard mixed with 2 teaspoons
  mustard                  vinegar or water
1 teaspoon allspice        1/2 teaspoon cinnamon, 1/4 teaspoon cloves and
                           1/4 teaspoon nutmeg

THE PANTRY SHELF

INSTEAD OF                 USE
1 cup broth                1 bouillon cube dissolved in 1 cup boiling water
1 cup wine, for cooking    1 cup broth and 1 tablespoon vinegar
1 cup tomato sauce         1/2 cup tomato paste and 1/2 cup water
1 tablespoon rice wine     1 tablespoon dry sherry
1 tablespoon mirin         1 tablespoon dry sherry and 1/2 teaspoon sugar
1 tablespoon fish sauce    1 tablespoon soy sauce and a squeeze of lime
1 tablespoon tamarind      1 tablespoon lime juice and 1 teaspoon brown
  paste                    sugar
1 cup dashi                1 cup light vegetable broth
4 ounces pancetta          4 ounces bacon, blanched 2 minutes

When a recipe found with Larderwise names an ingredient you do not have,
search again with (C)hange Search and type the ingredient you do have as
an additional ingredient: you may find a recipe that suits the pantry.

