int tmp; // ˆê
