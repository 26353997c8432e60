-- 注文テーブル
-- 顧客ごとの注文を記録する。
-- 取り消された注文も消さずに残す。
CREATE TABLE orders (id INTEGER PRIMARY KEY, customer INTEGER, cancelled INTEGER);
