-- The monthly vacation provision's calculation: the employees whose provision of a month left a balance
-- (line type 3 with some amount not 0). An employee dismissed earlier is still provisioned in the next
-- month while such a balance remains, so that it is written off.
CREATE VIEW VW_QRHF_PROVFER_COMSALDO (EMPRESA, COLABORADOR, REFERENCIA) AS
SELECT DISTINCT PF.BDCODEMP, PF.BDCODCOL, PF.BDREFPFER
  FROM QRHF_EMP_TPROVISAOFERIAS PF
 WHERE PF.BDLINHAPFER = 3
   AND (PF.BDFERIASPFER <> 0 OR PF.BDUMTERCOPFER <> 0 OR PF.BDFGTSPFER <> 0 OR PF.BDINSSPFER <> 0
        OR PF.BDTERCFPASPFER <> 0 OR PF.BDCNAERATPFER <> 0 OR PF.BDRATAPOPFER <> 0 OR PF.BDPISPFER <> 0);

SET TERM ^ ;

-- The employer charges declared on vacation pay, per company, employee and month (the "FN" columns), which
-- the provision takes for a paid vacation month instead of computing them. The individual GPS table of
-- this database keeps no vacation columns, so the procedure returns no rows and the provision computes
-- the charges of every paid month at that month's rates.
CREATE PROCEDURE SP_VAL_GPS_PROV_FER (PREF INTEGER, PEMP VARCHAR(2000), PCOL VARCHAR(2000))
RETURNS (BDCODEMP INTEGER, BDCODCOL INTEGER, BDREFERENCIA INTEGER, BDINSSFN NUMERIC(18,4),
    BDINSSPBMFN NUMERIC(18,4), BDINSSREONERACAOFN NUMERIC(18,4), BDVALPBMFERFN NUMERIC(18,4),
    BDTERCFN NUMERIC(18,4), BDRATFN NUMERIC(18,4), BDRATAPOFN NUMERIC(18,4))
AS
BEGIN
    IF (1 = 0) THEN
        SUSPEND;
END^

SET TERM ; ^
