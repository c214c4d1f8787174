-- The source payer gives the self-employed worker the better of the legal deductions and the simplified
-- monthly discount (Lei 9.250/1995 art. 4 §2, Lei 14.663/2023; IN RFB 2.141/2023), as it gives an
-- employee: BDUTILIZADESCSIMPLIFICADO "TRUE" (the default) lets the discount replace the deductions
-- whenever it is larger; "FALSE" sets the worker apart. A database created while the default was "FALSE"
-- holds that value for every worker registered before; it is converted with
-- update QRH_BASE_TTERC_RPA set BDUTILIZADESCSIMPLIFICADO = 'TRUE'
ALTER TABLE QRH_BASE_TTERC_RPA ALTER BDUTILIZADESCSIMPLIFICADO SET DEFAULT 'TRUE';
