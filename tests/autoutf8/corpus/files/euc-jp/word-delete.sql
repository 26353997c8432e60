DELETE FROM cache; -- ºï½ü
