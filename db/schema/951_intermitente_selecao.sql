-- What the intermittent payroll's selection reads of the HR registers besides the contract: the admission
-- data as a view, and the experience terms as the employee's leaves up to a day move them.

-- The admission data of a contract (registration sheet, admission kind, experience terms, ...).
CREATE VIEW VW_QRH_EMP_TCOL_ADM AS
SELECT A.* FROM QRH_EMP_TCOL_ADM A;

SET TERM ^ ;

-- The ends of the experience terms of the contracts with one (of the company and employee given; null:
-- all), each pushed forward by the days of the employee's situations (leaves) within the term, as far as
-- they fall within PINICIO .. PFIM when given: the days away do not count towards the term. With PDATAREF
-- only the leaves begun by that day count (a selection of a month does not see the leaves after it).
CREATE OR ALTER PROCEDURE SP_PRAZO_EXPERIENCIA_SITUACAO (PCODEMP INTEGER, PCODCOL INTEGER, PINICIO DATE, PFIM DATE,
                                                         PDATAREF DATE = NULL)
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
           AND (:PDATAREF IS NULL OR S.BDDATAINISIT <= :PDATAREF)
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
               AND (:PDATAREF IS NULL OR S.BDDATAINISIT <= :PDATAREF)
              INTO :WDIAS;
            BDDATAFIMPRAZO2COL = DATEADD(WDIAS DAY TO WFIM2);
        END
        SUSPEND;
    END
END^

SET TERM ; ^
