-- The FGTS individualisation of a month: the FGTS bases and values the stored payrolls hold per
-- employee, service taker and cost centre, which the individualisation corrects to the cent and writes
-- back; the audit entries of the runs. The collection code of each company's FGTS guide and the
-- employee's documents come from the views the SEFIP files define (999_1400, 999_1401).

-- The FGTS of the stored payrolls of each month, one row per source: the normal payroll (taker code -1,
-- cost centre 0) with the 13th salary a termination paid (13FN) and the vacation paid in the payroll (FE);
-- each share of a payroll split among service takers (the taker and cost centre of its time entry; taker
-- and cost centre 0 for the shares without a taker, which the write-back corrects together), with the
-- same three pairs; the 13th-salary advance (A13) and the 13th
-- salary (S13) paid in the month, beside the normal payroll (taker -1, cost centre 0), so that the
-- employee's own payroll, advance and 13th salary make one group of the individualisation.
CREATE VIEW VW_QRHF_FGTS_INDIVIDUALIZACAO (BDCODEMP, BDCODCOL, BDREF, BDCODCENTRO, BDCODTPCC, BDBFGTSFN, BDFGTSFN,
                                           BDBFGTS13FN, BDFGTS13FN, BDBFGTSA13, BDFGTSA13, BDBFGTSS13, BDFGTSS13,
                                           BDBFGTSFE, BDVFGTSFE) AS
SELECT F.BDCODEMP, F.BDCODCOL, F.BDREFFN, 0, -1, COALESCE(F.BDBFGTSFN, 0), COALESCE(F.BDFGTSFN, 0),
       COALESCE(F.BDBFGTS13FN, 0), COALESCE(F.BDFGTS13FN, 0), CAST(0 AS NUMERIC(18,4)), CAST(0 AS NUMERIC(18,4)),
       CAST(0 AS NUMERIC(18,4)), CAST(0 AS NUMERIC(18,4)), COALESCE(F.BDBFGTSFEFN, 0), COALESCE(F.BDFGTSFEFN, 0)
  FROM QRHF_EMP_TFOLHANORMAL F
 WHERE F.BDTAGFN IS NULL
UNION ALL
SELECT T.BDCODEMP, T.BDCODCOL, T.BDREFTOMADOR, CASE WHEN P.BDCODTPCC IS NULL THEN 0 ELSE COALESCE(P.BDCODCENTRO, 0) END,
       COALESCE(P.BDCODTPCC, 0),
       COALESCE(T.BDBFGTSFT, 0), COALESCE(T.BDFGTSFT, 0), COALESCE(T.BDBFGTS13FT, 0), COALESCE(T.BDFGTS13FT, 0), 0, 0,
       0, 0, COALESCE(T.BDBFGTSFEFT, 0), COALESCE(T.BDFGTSFEFT, 0)
  FROM QRHF_EMP_TFOLHATOMADOR T
  LEFT JOIN QRHF_EMP_TPREPFN P ON (P.BDCODEMP = T.BDCODEMP AND P.BDCODCOL = T.BDCODCOL AND P.BDORDEM = T.BDORDEM
       AND P.BDREFENTRADA = (SELECT MAX(Q.BDREFENTRADA) FROM QRHF_EMP_TPREPFN Q
                              WHERE Q.BDCODEMP = T.BDCODEMP AND Q.BDCODCOL = T.BDCODCOL
                                AND Q.BDREFENTRADA <= T.BDREFTOMADOR))
UNION ALL
SELECT A.BDCODEMP, A.BDCODCOL, A.BDREFA13, 0, -1, 0, 0, 0, 0, COALESCE(A.BDBASEFGTSA13, 0), COALESCE(A.BDFGTSA13, 0),
       0, 0, 0, 0
  FROM QRHF_EMP_TA13SAL A
UNION ALL
SELECT S.BDCODEMP, S.BDCODCOL, S.BDREF13, 0, -1, 0, 0, 0, 0, 0, 0, COALESCE(S.BDBASEFGTS13, 0),
       COALESCE(S.BDFGTS13, 0), 0, 0
  FROM QRHF_EMP_T13SAL S;

-- The selection reads each source by company and month.
CREATE INDEX IX_QRHF_EMP_TFOLHATOMADOR_REF ON QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDREFTOMADOR);
CREATE INDEX IX_QRHF_EMP_TA13SAL_REF ON QRHF_EMP_TA13SAL (BDCODEMP, BDREFA13);
CREATE INDEX IX_QRHF_EMP_T13SAL_REF ON QRHF_EMP_T13SAL (BDCODEMP, BDREF13);
CREATE INDEX IX_TOL_TFGTS_FT_REF ON TOL_QRHF_EMP_TFGTS_FT (BDCODEMP, BDREFTOMADOR, BDCODCOL);

-- Audit entries of the general processes (one per company and run): the table the process works on, the
-- action kind (4: a process), the main datum (a column and its value) and the text, line by line.
CREATE GENERATOR GEN_TLOG_EVENTOS;
CREATE TABLE TLOG_EVENTOS (
    BDCHAVE INTEGER NOT NULL,
    BDDATAHORA TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    BDTABELA VARCHAR(63),
    BDTIPOACAO INTEGER DEFAULT 0,
    BDCAMPO VARCHAR(63),
    BDVALOR VARCHAR(100),
    BDACAO BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_TLOG_EVENTOS PRIMARY KEY (BDCHAVE)
);

-- The FGTS Digital amounts of one worker for one competence, as the FGTS Digital portal calculated them:
-- the remuneration bases of the month, of the termination and of the 13th salary, their FGTS, the
-- indemnified FGTS, interest, monetary update, fines and the total. BDCOMPAPU is the competence of the
-- calculation, BDCOMPREF the competence the amounts refer to; BDTIPODEP the kind of deposit; BDTOMADOR
-- ("TRUE"/"FALSE") whether the row belongs to a service taker.
CREATE TABLE QRHF_EMP_FGTSDIG_TRAB (
    BDCODEMP INTEGER NOT NULL,
    BDCNPJEMP VARCHAR(20),
    BDNOMEMP VARCHAR(100),
    BDCODCOL INTEGER NOT NULL,
    BDNOMECOL VARCHAR(100),
    BDCPFCOL VARCHAR(14),
    BDMATCOL VARCHAR(30),
    BDCATEGORIA INTEGER,
    BDDATAADM DATE,
    BDTOMADOR VARCHAR(5) DEFAULT 'FALSE' NOT NULL,
    BDCOMPAPU INTEGER NOT NULL,
    BDCOMPREF INTEGER NOT NULL,
    BDVCTODEB DATE,
    BDTIPODEP VARCHAR(30) DEFAULT '' NOT NULL,
    BDBASEREMUNTOTAL NUMERIC(18,4) DEFAULT 0,
    BDBASEREMUNTOTAL_RES NUMERIC(18,4) DEFAULT 0,
    BDBASEREMUNTOTAL_13 NUMERIC(18,4) DEFAULT 0,
    BDBASEFGTS_IND NUMERIC(18,4) DEFAULT 0,
    BDVALORFGTS NUMERIC(18,4) DEFAULT 0,
    BDVALORFGTS_RES NUMERIC(18,4) DEFAULT 0,
    BDVALORFGTS_13 NUMERIC(18,4) DEFAULT 0,
    BDVALORFGTS_IND NUMERIC(18,4) DEFAULT 0,
    BDJUROS NUMERIC(18,4) DEFAULT 0,
    BDATUALMONET NUMERIC(18,4) DEFAULT 0,
    BDMULTA NUMERIC(18,4) DEFAULT 0,
    BDMULTA40 NUMERIC(18,4) DEFAULT 0,
    BDBMULTA40 NUMERIC(18,4) DEFAULT 0,
    BDTOTAL NUMERIC(18,4) DEFAULT 0,
    BDORIGEM VARCHAR(60),
    CONSTRAINT PK_QRHF_EMP_FGTSDIG_TRAB PRIMARY KEY (BDCODEMP, BDCODCOL, BDCOMPAPU, BDCOMPREF, BDTIPODEP, BDTOMADOR)
);
