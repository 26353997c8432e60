/* Copyright © 2019 Renée Fröhlich — café edition */
