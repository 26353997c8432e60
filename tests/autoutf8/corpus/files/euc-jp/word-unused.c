static int spare; /* Ì¤»ÈÍÑ */
