-- The stored pay items of a month as the returns and the calculations read them, per company,
-- employee, month and pay item (references summed and at their maximum). Built on the normal
-- payroll's items; the payroll split among service takers joins it with its own items.
CREATE VIEW VWRH_UNION_FN_FT_MES (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN_SUM, BDREFAUXVFN_SUM,
                                  BDREFVFN_MAX, BDREFAUXVFN_MAX, BDVALVFN, BDVALVIFN, BDIGNREFVFN,
                                  BDIGNREFAVFN, BDIGNVALVFN, BDORVERBAFN) AS
SELECT BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, SUM(BDREFVFN), SUM(BDREFAUXVFN), MAX(BDREFVFN), MAX(BDREFAUXVFN),
       SUM(BDVALVFN), SUM(BDVALVIFN), MAX(BDIGNREFVFN), MAX(BDIGNREFAVFN), MAX(BDIGNVALVFN), MAX(BDORVERBAFN)
  FROM QRHF_EMP_TVERBAFN
 GROUP BY BDCODEMP, BDCODCOL, BDREFFN, BDCODVER;
