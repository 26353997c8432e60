DELETE FROM cache; -- 削除
