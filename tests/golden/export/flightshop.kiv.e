1 of 3 ILSs were not accounted for:
 Id: IBRV,  Full name: IBRV BRAVO,  Freq: 109.50,  Lat:  10.0693,  Lon:  10.0625,  Approach: 180
