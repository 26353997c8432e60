int tmp; // °ì»þ
