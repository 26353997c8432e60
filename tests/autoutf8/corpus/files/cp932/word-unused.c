static int spare; /* –¢Žg—p */
