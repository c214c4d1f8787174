-- The payroll summary: the payment form of each company in the summary's month and the folders reports
-- write into.

-- The company's payment forms in force in the session's reference month: BDPAGEMP of employees,
-- BDPAGEMPCONTR of directors (1 within the month, 2 on the fifth working day of the next).
CREATE VIEW VW_QRHF_EMPRESAS_REF_ATUAL (BDCODEMP, BDNOMEMP, BDPAGEMP, BDPAGEMPCONTR) AS
SELECT E.BDCODEMP, E.BDNOMEMP, P.BDPAGEMP, P.BDPAGEMPCONTR
  FROM TEMPRESAS E
  LEFT OUTER JOIN VW_QRHF_BASE_TEMPCALC P ON (P.BDCODEMP = E.BDCODEMP);

-- Folders of the reports' output files by code; code 1 is the payroll summary and mirror.
CREATE TABLE QRHF_BASE_DIR_REL (
    BDCODIGO INTEGER NOT NULL,
    BDDIRETORIO VARCHAR(500),
    CONSTRAINT PK_QRHF_BASE_DIR_REL PRIMARY KEY (BDCODIGO)
);

-- The intermittent workers' payrolls of each month (their own and their taker shares): the summary's
-- check of employees without a calculation looks here too.
CREATE VIEW VWRH_UNION_FI_FTI_MES_BASES (BDCODEMP, BDCODCOL, BDREFFN) AS
SELECT F.BDCODEMP, F.BDCODCOL, F.BDREFFN FROM QRHF_EMP_TFOLHAINT F
UNION
SELECT T.BDCODEMP, T.BDCODCOL, T.BDREFTOMADOR FROM QRHF_EMP_TFOLHATOMINT T;
