-- What the income tax of a contract needs besides its pay items (HR module columns the payroll reads):
--   BDUTILIZADESCSIMPLIFICADO  the simplified monthly discount may replace the legal deductions ("TRUE",
--                              the default: it does whenever it is larger than them); "FALSE" sets the
--                              employee apart. A database created while the default was "FALSE" holds
--                              that value for every contract that never chose; it is converted with
--                              update QRH_EMP_TCOLCON set BDUTILIZADESCSIMPLIFICADO = 'TRUE'
--                              (then "FALSE" again for the employees set apart)
--   BDBASEIRRFMV, BDBASEIRRFSEMDESCMV, BDVALORIRRFMV, BDDEPIRRFMV
--                              IR base (after and before the discounts), IR withheld and dependants'
--                              deduction of the month in the employee's other employments
--   BDBASEIRRF13MV, BDVALORIRRF13MV  the same for the 13th salary
--   BDVALORPREVPRIV, BDVALORPREVPRIV13  private pension deducted from the IR base, month and 13th
ALTER TABLE QRH_EMP_TCOLCON ADD BDUTILIZADESCSIMPLIFICADO VARCHAR(5) DEFAULT 'TRUE';
ALTER TABLE QRH_EMP_TCOLCON ADD BDBASEIRRFMV NUMERIC(18,4) DEFAULT 0;
ALTER TABLE QRH_EMP_TCOLCON ADD BDBASEIRRFSEMDESCMV NUMERIC(18,4) DEFAULT 0;
ALTER TABLE QRH_EMP_TCOLCON ADD BDVALORIRRFMV NUMERIC(18,4) DEFAULT 0;
ALTER TABLE QRH_EMP_TCOLCON ADD BDDEPIRRFMV NUMERIC(18,4) DEFAULT 0;
ALTER TABLE QRH_EMP_TCOLCON ADD BDBASEIRRF13MV NUMERIC(18,4) DEFAULT 0;
ALTER TABLE QRH_EMP_TCOLCON ADD BDVALORIRRF13MV NUMERIC(18,4) DEFAULT 0;
ALTER TABLE QRH_EMP_TCOLCON ADD BDVALORPREVPRIV NUMERIC(18,4) DEFAULT 0;
ALTER TABLE QRH_EMP_TCOLCON ADD BDVALORPREVPRIV13 NUMERIC(18,4) DEFAULT 0;
