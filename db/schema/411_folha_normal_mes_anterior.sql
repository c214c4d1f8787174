-- What the normal payroll reads of the month before its reference: the stored bases per employee
-- and the stored items of the complementary and intermittent payrolls of that month.

-- FGTS bases and amounts of the stored normal payrolls, per company, employee and month.
CREATE VIEW VWRH_UNION_MES_BASES (BDCODEMP, BDCODCOL, BDREFFN, BDCODCENTRO, BDCODTPCC, BDBFGTS, BDBFGTS13FN, BDFGTS,
                                  BDFGTSFEFOL, BDFGTS13) AS
SELECT F.BDCODEMP, F.BDCODCOL, F.BDREFFN, CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), F.BDBFGTSFN, F.BDBFGTS13FN,
       F.BDFGTSFN, F.BDFGTSFEFN, F.BDFGTS13FN
  FROM QRHF_EMP_TFOLHANORMAL F
 WHERE F.BDTAGFN IS NULL;

-- Items of the complementary payrolls per payment month (BDREFCOMP): an empty stand-in with the columns
-- its readers expect, until the complementary payroll's schema (960) defines it over its tables.
CREATE VIEW VWRH_UNION_FC_FCT_MES (BDCODEMP, BDCODCOL, BDREFCOMP, BDCODVER, BDREFVFN_SUM, BDREFAUXVFN_SUM,
                                   BDREFVFN_MAX, BDREFAUXVFN_MAX, BDVALVFN, BDIGNREFVFN, BDIGNREFAVFN,
                                   BDIGNVALVFN) AS
SELECT CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), CAST(NULL AS INTEGER),
       CAST(0 AS NUMERIC(18,4)), CAST(0 AS NUMERIC(18,4)), CAST(0 AS NUMERIC(18,4)), CAST(0 AS NUMERIC(18,4)),
       CAST(0 AS NUMERIC(18,4)), CAST('FALSE' AS VARCHAR(5)), CAST('FALSE' AS VARCHAR(5)), CAST('FALSE' AS VARCHAR(5))
  FROM RDB$DATABASE WHERE 1 = 0;

-- Items of the intermittent payrolls per convocation and month (their references are not kept).
CREATE VIEW VWRH_UNION_FI_FTI_MES (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDCODVER, BDREFVFN_SUM,
                                   BDREFAUXVFN_SUM, BDREFVFN_MAX, BDREFAUXVFN_MAX, BDVALVFN, BDIGNREFVFN,
                                   BDIGNREFAVFN, BDIGNVALVFN) AS
SELECT BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDCODVER, CAST(0 AS NUMERIC(18,4)), CAST(0 AS NUMERIC(18,4)),
       CAST(0 AS NUMERIC(18,4)), CAST(0 AS NUMERIC(18,4)), SUM(BDVALVFN), CAST('FALSE' AS VARCHAR(5)),
       CAST('FALSE' AS VARCHAR(5)), CAST('FALSE' AS VARCHAR(5))
  FROM QRHF_EMP_TVERBAINT
 GROUP BY BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDCODVER;

-- The payment date of each convocation of intermittent work (BDDATAPAGTI) comes with 366.

-- The company rounds the net pay of its complementary payrolls too.
ALTER TABLE QRHF_BASE_TEMPCALC ADD BDARREDONDAFC VARCHAR(5) DEFAULT 'FALSE';
