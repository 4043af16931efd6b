OVEN TEMPERATURES

   DESCRIPTION         FAHRENHEIT     CELSIUS     GAS MARK
   Very slow           250            120         1/2
                       275            140         1
   Slow                300            150         2
                       325            160         3
   Moderate            350            180         4
                       375            190         5
   Moderately hot      400            200         6
   Hot                 425            220         7
                       450            230         8
   Very hot            475            240         9
                       500            260

To change Fahrenheit to Celsius, subtract 32 and multiply by 5/9.
To change Celsius to Fahrenheit, multiply by 9/5 and add 32.

A fan (convection) oven cooks faster: set it about 25 degrees F (15
degrees C) lower than the recipe says, or shorten the time. An oven
thermometer shows whether your oven runs hot or cool.
TEMPERATURES FOR DONENESS AND FRYING

Measure in the thickest part, away from bone.

   Poultry, whole or ground ............... 165 F    74 C
   Ground beef, pork or lamb .............. 160 F    71 C
   Beef, pork, lamb, veal (rest 3 min) .... 145 F    63 C
   Fish ................................... 145 F    63 C
   Egg dishes and custards ................ 160 F    71 C
   Leftovers, reheated .................... 165 F    74 C
   Bread, lean loaves ..................... 200 F    93 C

   Oil for deep frying .............. 350 to 375 F   175 to 190 C

SUGAR SYRUP STAGES
   Soft ball (fudge) ................ 235 to 240 F   113 to 116 C
   Firm ball (caramels) ............. 245 to 250 F   118 to 121 C
   Hard crack (brittle) ............. 300 to 310 F   149 to 154 C

