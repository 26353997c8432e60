static int spare; /* 未使用 */
