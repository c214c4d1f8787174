-- The employee's name in capitals, as the listings order by it: computed by the register itself, so every
-- statement orders the same way and none repeats the upper-casing.
ALTER TABLE QRH_EMP_TCOLCON ADD BDNOMCOLUPPER COMPUTED BY (UPPER(BDNOMCOL));

-- The registration view takes the new column.
CREATE OR ALTER VIEW VW_QRH_EMP_TCOLCON_CAD AS
SELECT C.* FROM QRH_EMP_TCOLCON C;

-- The company's default chart of accounts, handed to the configurable consultations' interpreter.
ALTER TABLE TEMPRESAS ADD BDCODPLAPADRAO INTEGER;

CREATE OR ALTER VIEW VW_EMPRESAS_REF_ATUAL AS
SELECT E.* FROM TEMPRESAS E;
