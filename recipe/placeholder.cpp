// Quantities and recipe views.
