-- A GPS below R$ 10,00 is not paid: its amount is added to the next competence's guide, month after month,
-- until the sum reaches R$ 10,00 (IN RFB 971/2009, art. 398). SP_COMP_ACUMULADO_GPS now answers, for a
-- company's normal payroll (PTIPO 1, PTIPOGPS 0), the amounts carried into PREF from
-- the months just before it: the INSS (BDACUMULADO) and the other entities' share (BDACUMULADOTERC), and the
-- first month carried (BDREFACUMULADO). A month's own guide is its stored payrolls' GPS (QRHF_SP_TODAS_GPS,
-- the company's grouped rows) less that month's compensation entries, never below zero; the walk back stops
-- at a month without a guide or with one of R$ 10,00 or more (paid, nothing before it is still open) and
-- looks at most 12 months back. PTIPO 2 asks for the month's compensation alone (the payroll summary, which
-- looks each guide's entries up and would not use the rest).
SET TERM ^ ;

CREATE OR ALTER PROCEDURE SP_GPS_PROPRIA_DO_MES (PCODEMP INTEGER, PREF INTEGER)
RETURNS (BDINSS NUMERIC(18,4), BDTERC NUMERIC(18,4), BDLINHAS INTEGER)
AS
DECLARE VARIABLE WCOMP NUMERIC(18,4);
BEGIN
    SELECT COALESCE(SUM(G.BDVALORLIQUIDO), 0), COALESCE(SUM(G.BDVALOUTENTIDADE), 0), COUNT(*)
      FROM QRHF_SP_TODAS_GPS('BDCODEMP = ' || :PCODEMP, NULL, NULL, NULL, :PREF, :PREF, 0, 0, 0) G
     WHERE G.BDTIPOREG = 0 AND COALESCE(G.BDGPSSEFIP, 0) = 0 AND COALESCE(G.BDTIPOFC, 0) = 0
      INTO :BDINSS, :BDTERC, :BDLINHAS;
    SELECT COALESCE(SUM(C.BDVALDESCCGPS), 0) FROM QRHF_EMP_TCOMPGPS C
     WHERE C.BDCODEMP = :PCODEMP AND C.BDREFCGPS = :PREF INTO :WCOMP;
    -- The compensation offsets the social-security share only, never below zero.
    IF (WCOMP > BDINSS) THEN
        WCOMP = BDINSS;
    IF (WCOMP > 0) THEN
        BDINSS = BDINSS - WCOMP;
    SUSPEND;
END^

CREATE OR ALTER PROCEDURE SP_COMP_ACUMULADO_GPS (PCODEMP INTEGER, PTIPO INTEGER, PCODTPCC INTEGER, PREF INTEGER,
    PREFPAG INTEGER, PTIPOGPS INTEGER, PCHAVEDARF INTEGER, PTIPOFC INTEGER = 0)
RETURNS (BDCOMPENSACAO NUMERIC(18,4), BDINICOMP INTEGER, BDFIMCOMP INTEGER, BDACUMULADO NUMERIC(18,4),
    BDACUMULADOTERC NUMERIC(18,4), BDREFACUMULADO INTEGER)
AS
DECLARE VARIABLE REFCOMP INTEGER;
DECLARE VARIABLE WMES INTEGER;
DECLARE VARIABLE WPRIMEIRO INTEGER;
DECLARE VARIABLE WVOLTA INTEGER;
DECLARE VARIABLE WINSS NUMERIC(18,4);
DECLARE VARIABLE WTERC NUMERIC(18,4);
DECLARE VARIABLE WLINHAS INTEGER;
BEGIN
    REFCOMP = PREF;
    IF (PTIPOGPS = 2) THEN
        REFCOMP = (PREF / 100) * 100 + 13;
    SELECT COALESCE(SUM(C.BDVALDESCCGPS), 0), COALESCE(MIN(C.BDREFINICGPS), 0), COALESCE(MAX(C.BDREFFIMCGPS), 0)
      FROM QRHF_EMP_TCOMPGPS C
     WHERE C.BDCODEMP = :PCODEMP AND C.BDREFCGPS = :REFCOMP
       AND (:PCODTPCC IS NULL OR COALESCE(C.BDCODTPCC, 0) = :PCODTPCC)
      INTO :BDCOMPENSACAO, :BDINICOMP, :BDFIMCOMP;
    BDACUMULADO = 0;
    BDACUMULADOTERC = 0;
    BDREFACUMULADO = 0;
    IF (PTIPO = 1 AND PCODTPCC IS NULL AND COALESCE(PTIPOGPS, 0) = 0) THEN
    BEGIN
        -- Back: the run of months just before PREF whose own guide stayed below the minimum.
        WPRIMEIRO = 0;
        WVOLTA = 0;
        WMES = PREF;
        WHILE (WVOLTA < 12) DO
        BEGIN
            WMES = CASE WHEN MOD(WMES, 100) = 1 THEN WMES - 89 ELSE WMES - 1 END;
            SELECT BDINSS, BDTERC, BDLINHAS FROM SP_GPS_PROPRIA_DO_MES(:PCODEMP, :WMES)
              INTO :WINSS, :WTERC, :WLINHAS;
            IF (WLINHAS = 0 OR WINSS + WTERC <= 0 OR WINSS + WTERC >= 10) THEN
                LEAVE;
            WPRIMEIRO = WMES;
            WVOLTA = WVOLTA + 1;
        END
        -- Forward: what each month adds is carried while the sum stays below R$ 10,00; the month it reaches
        -- R$ 10,00 pays it all.
        WMES = WPRIMEIRO;
        WHILE (WMES > 0 AND WMES < PREF) DO
        BEGIN
            SELECT BDINSS, BDTERC FROM SP_GPS_PROPRIA_DO_MES(:PCODEMP, :WMES) INTO :WINSS, :WTERC;
            IF (BDACUMULADO + BDACUMULADOTERC + WINSS + WTERC < 10) THEN
            BEGIN
                IF (BDREFACUMULADO = 0) THEN
                    BDREFACUMULADO = WMES;
                BDACUMULADO = BDACUMULADO + WINSS;
                BDACUMULADOTERC = BDACUMULADOTERC + WTERC;
            END
            ELSE
            BEGIN
                BDACUMULADO = 0;
                BDACUMULADOTERC = 0;
                BDREFACUMULADO = 0;
            END
            WMES = CASE WHEN MOD(WMES, 100) = 12 THEN WMES + 89 ELSE WMES + 1 END;
        END
    END
    IF (BDCOMPENSACAO > 0 OR BDACUMULADO > 0 OR BDACUMULADOTERC > 0) THEN
        SUSPEND;
END^

SET TERM ; ^
