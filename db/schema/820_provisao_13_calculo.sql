-- The monthly 13th-salary provision's calculation: the employees whose provision of a month left a
-- balance (line type 5 with some amount not 0). An employee dismissed earlier is still provisioned in
-- the next month while such a balance remains, so that it is written off.
CREATE VIEW VW_QRHF_PROV13_COMSALDO (EMPRESA, COLABORADOR, REFERENCIA) AS
SELECT P13.BDCODEMP, P13.BDCODCOL, P13.BDREFP13
  FROM QRHF_EMP_TPROVISAO13 P13
 WHERE P13.BDLINHAP13 = 5
   AND (P13.BDVLR13SALP13 <> 0 OR P13.BDFGTSP13 <> 0 OR P13.BDINSSP13 <> 0 OR P13.BDTERCFPASP13 <> 0
        OR P13.BDCNAERATP13 <> 0 OR P13.BDRATAPOP13 <> 0 OR P13.BDPISP13 <> 0);
