-- The registration view carries the employee's name in capitals, computed once here, as the listings order
-- by it: every statement orders the same way and none repeats the upper-casing. (A computed column of the
-- register itself would be refused by the copies of contracts that write every column of the table.)
CREATE OR ALTER VIEW VW_QRH_EMP_TCOLCON_CAD AS
SELECT C.*, UPPER(C.BDNOMCOL) AS BDNOMCOLUPPER FROM QRH_EMP_TCOLCON C;

-- The company's default chart of accounts, handed to the configurable consultations' interpreter.
ALTER TABLE TEMPRESAS ADD BDCODPLAPADRAO INTEGER;

CREATE OR ALTER VIEW VW_EMPRESAS_REF_ATUAL AS
SELECT E.* FROM TEMPRESAS E;
