DELETE FROM cache; -- íœ
