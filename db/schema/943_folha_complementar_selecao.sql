-- What the complementary payroll's employee selection reads of the HR registers besides the contract:
-- the work schedules, the admission data with the experience terms, the contract's starting record and
-- the register's views in the session's month (W_ANOMES). The views read the contract, its transfers,
-- raises and terminations; only what no other table holds is stored here.

-- Work schedules of a schedule plan (BDCODPQUA, the company's plan of QRHF_BASE_TEMPVINC). The "FA"
-- columns ("TRUE"/"FALSE") name the days off of a schedule with alternating days off
-- (BDFOLGASALTERNADAS), counted from the employee's first day off (BDDTAINICIALFOLGA).
CREATE TABLE QRH_BASE_TQH (
    BDCODPQUA INTEGER NOT NULL,
    BDCODQH INTEGER NOT NULL,
    BDDESCQH VARCHAR(100),
    BDFOLGASALTERNADAS VARCHAR(5) DEFAULT 'FALSE',
    BDDOMINGOFA VARCHAR(5) DEFAULT 'FALSE',
    BDSEGUNDAFA VARCHAR(5) DEFAULT 'FALSE',
    BDTERCAFA VARCHAR(5) DEFAULT 'FALSE',
    BDQUARTAFA VARCHAR(5) DEFAULT 'FALSE',
    BDQUINTAFA VARCHAR(5) DEFAULT 'FALSE',
    BDSEXTAFA VARCHAR(5) DEFAULT 'FALSE',
    BDSABADOFA VARCHAR(5) DEFAULT 'FALSE',
    CONSTRAINT PK_QRH_BASE_TQH PRIMARY KEY (BDCODPQUA, BDCODQH)
);

-- The employee's work schedule (of the company's plan) and first alternating day off.
ALTER TABLE QRH_EMP_TCOLCON ADD BDCODQH INTEGER, ADD BDDTAINICIALFOLGA DATE;

-- Admission data of a contract (HR module): registration sheet, admission kind (1 admission,
-- 2 transfer, ...), nature of the job, start of the first vacation acquisition period, the experience
-- terms (days and end of the first term and of its extension; null ends: no experience contract),
-- whether the union and the assistance contributions were discounted at admission, the employment
-- bond (eSocial) and whether the minor works under a court permit.
CREATE TABLE QRH_EMP_TCOL_ADM (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDFICHAREGCOL VARCHAR(20),
    BDTIPOADMCOL INTEGER DEFAULT 1,
    BDNATUOCUPCOL INTEGER,
    BDDATAINIAQUICOL DATE,
    BDDIASPRAZO1COL INTEGER,
    BDDATAFIMPRAZO1COL DATE,
    BDDIASPRAZO2COL INTEGER,
    BDDATAFIMPRAZO2COL DATE,
    BDDESCCONTSINCOL VARCHAR(5) DEFAULT 'FALSE',
    BDDESCCONTASSCOL VARCHAR(5) DEFAULT 'FALSE',
    BDVINCEMPCOL INTEGER,
    BDALVARACOL VARCHAR(5) DEFAULT 'FALSE',
    CONSTRAINT PK_QRH_EMP_TCOL_ADM PRIMARY KEY (BDCODEMP, BDCODCOL)
);

-- The employee's work schedule and job function, with the company's schedule plan of the session's month.
CREATE OR ALTER VIEW VW_QRH_EMP_TCOL_VINCDIA (BDCODEMP, BDCODCOL, BDCODTFUC, BDCODPLAFUC, BDCODPQUA, BDCODQH,
    BDDTAINICIALFOLGA) AS
SELECT C.BDCODEMP, C.BDCODCOL, C.BDCODTFUC, C.BDCODPLAFUC, V.BDCODPQUA, C.BDCODQH, C.BDDTAINICIALFOLGA
  FROM QRH_EMP_TCOLCON C
  LEFT JOIN VW_QRHF_BASE_TEMPVINC V ON V.BDCODEMP = C.BDCODEMP;

-- The starting record of a contract: its first salary (the earliest raise on record, else the
-- contract's salary) and, for a contract that came by a transfer, the date it arrived.
CREATE VIEW QRH_EMP_TCOLCON_PARTIDA (BDCODEMP, BDCODCOL, BDSALINICOL, BDDATATRFCOL) AS
SELECT C.BDCODEMP, C.BDCODCOL,
       COALESCE((SELECT FIRST 1 H.BDSALBASEHAUM FROM QRH_EMP_THIST_AUM H
                  WHERE H.BDCODEMP = C.BDCODEMP AND H.BDCODCOL = C.BDCODCOL
                  ORDER BY H.BDDATAEFEITOHAUM, H.BDDATAHAUM), C.BDSALCOL),
       (SELECT MIN(T.BDDATATRF) FROM QRH_EMP_TTRANSCOL T
         WHERE T.BDCODEMPDEST = C.BDCODEMP AND T.BDCODCOLDEST = C.BDCODCOL)
  FROM QRH_EMP_TCOLCON C;

-- The contract in the session's month: inactive ("TRUE") once terminated by the month's end, and
-- whether the simplified IR discount may replace its deductions.
CREATE VIEW VW_QRH_EMP_TCOLCON_REF (BDCODEMP, BDCODCOL, BDINATIVO, BDUTILIZADESCSIMPLIFICADO) AS
SELECT C.BDCODEMP, C.BDCODCOL,
       IIF(EXISTS (SELECT 1 FROM QRH_EMP_TRESCISAO R
                    WHERE R.BDCODEMP = C.BDCODEMP AND R.BDCODCOL = C.BDCODCOL
                      AND COALESCE(R.BDREFRESCISAO, EXTRACT(YEAR FROM R.BDDATARESCISAO) * 100 +
                                   EXTRACT(MONTH FROM R.BDDATARESCISAO)) <= COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') AS INTEGER),
                                                      999999)), 'TRUE', 'FALSE'),
       C.BDUTILIZADESCSIMPLIFICADO
  FROM QRH_EMP_TCOLCON C;

-- The admission data the payroll reads with the union membership of the contract.
CREATE VIEW VW_QRH_EMP_TCOL_ADMREF (BDCODEMP, BDCODCOL, BDVINCEMPCOL, BDALVARACOL, BDSINDICALIZADOCOL) AS
SELECT C.BDCODEMP, C.BDCODCOL, A.BDVINCEMPCOL, COALESCE(A.BDALVARACOL, 'FALSE'), C.BDSINDICALIZADOCOL
  FROM QRH_EMP_TCOLCON C
  LEFT JOIN QRH_EMP_TCOL_ADM A ON A.BDCODEMP = C.BDCODEMP AND A.BDCODCOL = C.BDCODCOL;

SET TERM ^ ;

-- The ends of the experience terms of the contracts with one (of the company and employee given; null:
-- all), each pushed forward by the days of the employee's situations (leaves) within the term, as far as
-- they fall within PINICIO .. PFIM when given: the days away do not count towards the term.
CREATE PROCEDURE SP_PRAZO_EXPERIENCIA_SITUACAO (PCODEMP INTEGER, PCODCOL INTEGER, PINICIO DATE, PFIM DATE)
RETURNS (BDCODEMP INTEGER, BDCODCOL INTEGER, BDDATAFIMPRAZO1COL DATE, BDDATAFIMPRAZO2COL DATE)
AS
DECLARE VARIABLE WADM DATE;
DECLARE VARIABLE WFIM1 DATE;
DECLARE VARIABLE WFIM2 DATE;
DECLARE VARIABLE WDIAS INTEGER;
BEGIN
    FOR SELECT A.BDCODEMP, A.BDCODCOL, C.BDDATAADMCOL, A.BDDATAFIMPRAZO1COL, A.BDDATAFIMPRAZO2COL
          FROM QRH_EMP_TCOL_ADM A
          JOIN QRH_EMP_TCOLCON C ON C.BDCODEMP = A.BDCODEMP AND C.BDCODCOL = A.BDCODCOL
         WHERE A.BDDATAFIMPRAZO1COL IS NOT NULL
           AND (:PCODEMP IS NULL OR A.BDCODEMP = :PCODEMP)
           AND (:PCODCOL IS NULL OR A.BDCODCOL = :PCODCOL)
          INTO :BDCODEMP, :BDCODCOL, :WADM, :WFIM1, :WFIM2
    DO BEGIN
        SELECT COALESCE(SUM(DATEDIFF(DAY, MAXVALUE(S.BDDATAINISIT, :WADM, COALESCE(:PINICIO, :WADM)),
                                     MINVALUE(COALESCE(S.BDDATAFIMSIT, :WFIM1), :WFIM1, COALESCE(:PFIM, :WFIM1))) + 1), 0)
          FROM QRH_EMP_TSITCOL S
         WHERE S.BDCODEMP = :BDCODEMP AND S.BDCODCOL = :BDCODCOL
           AND S.BDDATAINISIT <= MINVALUE(:WFIM1, COALESCE(:PFIM, :WFIM1))
           AND COALESCE(S.BDDATAFIMSIT, :WFIM1) >= MAXVALUE(:WADM, COALESCE(:PINICIO, :WADM))
          INTO :WDIAS;
        BDDATAFIMPRAZO1COL = DATEADD(WDIAS DAY TO WFIM1);
        BDDATAFIMPRAZO2COL = NULL;
        IF (WFIM2 IS NOT NULL) THEN
        BEGIN
            SELECT COALESCE(SUM(DATEDIFF(DAY, MAXVALUE(S.BDDATAINISIT, :WADM, COALESCE(:PINICIO, :WADM)),
                                         MINVALUE(COALESCE(S.BDDATAFIMSIT, :WFIM2), :WFIM2, COALESCE(:PFIM, :WFIM2))) + 1), 0)
              FROM QRH_EMP_TSITCOL S
                 WHERE S.BDCODEMP = :BDCODEMP AND S.BDCODCOL = :BDCODCOL
               AND S.BDDATAINISIT <= MINVALUE(:WFIM2, COALESCE(:PFIM, :WFIM2))
               AND COALESCE(S.BDDATAFIMSIT, :WFIM2) >= MAXVALUE(:WADM, COALESCE(:PINICIO, :WADM))
              INTO :WDIAS;
            BDDATAFIMPRAZO2COL = DATEADD(WDIAS DAY TO WFIM2);
        END
        SUSPEND;
    END
END^

SET TERM ; ^
