-- What a situation kind means to the INSS of the month:
--   BDINSSINTSIT  "TRUE": a contributor (class 2) on this situation contributes on the whole of the
--                 items that are GPS bases, and pays no INSS while it lasts past the month
ALTER TABLE QRH_BASE_TPREPSIT ADD BDINSSINTSIT VARCHAR(5) DEFAULT 'FALSE';

-- The employees' situations of those kinds, for the INSS of a month.
CREATE VIEW VW_QRH_EMP_TSITCOL_IMPOSTOS (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT,
                                         BDINSSINTSIT) AS
SELECT S.BDCODEMP, S.BDCODCOL, S.BDCODSIT, S.BDDATAINISIT, S.BDDATAFIMSIT, P.BDINSSINTSIT
  FROM QRH_EMP_TSITCOL S
  JOIN QRH_BASE_TPREPSIT P ON (P.BDCODSIT = S.BDCODSIT)
 WHERE P.BDINSSINTSIT = 'TRUE';
