-- The IR data of the month's normal and complementary payrolls read from their stored headers, in the
-- shape of the IRRF record's rows (SP_QRHF_FICHAIRRF_DADOS): these payrolls keep no record row, and the
-- income of a month of payment is taxed together (Lei 7.713/1988 art. 7 §1; a complementary of months
-- of the same year is income of the month it is paid in, IN RFB 1.500/2014 art. 36), so that a
-- complementary payroll, the month's payroll and the one-off payments each find what the others paid.
-- Rows of one employee whose payment date falls in the month PREFPAG (YYYYMM):
--   PNORMAIS = 1: the normal payrolls (type 1) without an IRRF record of their own. The header's
--     taxable income is the whole month's it was taxed on (the gross the 2026 reduction was measured on;
--     without a reduction, the base with the deductions it took back): the month's earlier payments it
--     was taxed with (one-off payments' records, complementaries paid before it) come off, as they
--     answer for themselves. With a gross of its own, the deductions beyond the INSS and the dependants
--     (alimony, private pension) are given back as alimony.
--   always: the complementary payrolls (type 8) but those of accumulated income (RRA): their own
--     taxable difference, INSS and IRRF. The header's base (BDBIRRFFC) is the sum of its items of the
--     month's IR, the INSS item among them when the legal deductions were taken: the INSS goes back.
-- The processing stamps are null: a header of the payment date counts as stored before the run.
SET TERM ^ ;

CREATE PROCEDURE SP_QRHF_DADOS_IR_FOLHAS_MES (PEMP INTEGER, PCOL INTEGER, PREFPAG INTEGER, PNORMAIS INTEGER)
RETURNS (
    BDCODEMP INTEGER, BDCODCOL INTEGER, BDREF INTEGER, BDREFPAG INTEGER, BDTIPO INTEGER,
    BDRENDTRIBUTAVEL NUMERIC(18,4), BDPENJUD NUMERIC(18,4), BDPENALIM NUMERIC(18,4),
    BDDEP NUMERIC(18,4), BDINSS NUMERIC(18,4), BDIR NUMERIC(18,4), BDPREVPRIV NUMERIC(18,4),
    BDDATAPGTO DATE, BDDATAPROC DATE, BDHORAPROC TIME, BDVERCALCRRA INTEGER,
    BDTIPODEDUCAOFOLHA INTEGER, BDVALORDESCONTOSIMPLIFICADO NUMERIC(18,4),
    BDVALORDIFERENCADEDUCOES NUMERIC(18,4), BDCODCONTTI INTEGER, BDINIPERAQUIS DATE, BDCODFE INTEGER,
    BDCODTCA INTEGER, BDLUCROPJ NUMERIC(18,4), BDDESPMED NUMERIC(18,4), BDAJCUSTOS NUMERIC(18,4),
    BDINDRESC NUMERIC(18,4), BDVALABO NUMERIC(18,4), BDRENDISENTOS NUMERIC(18,4),
    BDDRENDISENTOS VARCHAR(200), BDCODFIR INTEGER)
AS
DECLARE VARIABLE WINI DATE;
DECLARE VARIABLE WFIM DATE;
DECLARE VARIABLE WOUTROS NUMERIC(18,4);
DECLARE VARIABLE WBRUTO NUMERIC(18,4);
DECLARE VARIABLE WBASERED NUMERIC(18,4);
DECLARE VARIABLE WBASE NUMERIC(18,4);
DECLARE VARIABLE WDESCSIMPL NUMERIC(18,4);
BEGIN
    WINI = DATEADD(MONTH, (PREFPAG / 100 - 2000) * 12 + MOD(PREFPAG, 100) - 1, DATE '2000-01-01');
    WFIM = DATEADD(DAY, -1, DATEADD(MONTH, 1, WINI));
    BDCODEMP = PEMP;
    BDCODCOL = PCOL;
    BDREFPAG = PREFPAG;
    BDPENJUD = 0; BDPENALIM = 0; BDPREVPRIV = 0; BDVERCALCRRA = 0; BDVALORDIFERENCADEDUCOES = 0;
    BDCODCONTTI = 0; BDCODFE = 0; BDCODTCA = 0; BDLUCROPJ = 0; BDDESPMED = 0; BDAJCUSTOS = 0; BDINDRESC = 0;
    BDVALABO = 0; BDRENDISENTOS = 0; BDCODFIR = 0;
    IF (PNORMAIS = 1) THEN
        FOR SELECT N.BDREFFN, N.BDDATAPGTOFN, COALESCE(N.BDBASEIRBRUTARED, 0), COALESCE(N.BDBIRRFFN, 0),
                   COALESCE(N.BDINSSFN, 0), COALESCE(N.BDDEPFN, 0), COALESCE(N.BDIRRFFN, 0),
                   COALESCE(N.BDTIPODEDUCAOFOLHA, 0), COALESCE(N.BDVALORDESCONTOSIMPLIFICADO, 0)
            FROM QRHF_EMP_TFOLHANORMAL N
            WHERE N.BDCODEMP = :PEMP AND N.BDCODCOL = :PCOL AND N.BDTAGFN IS NULL
              AND N.BDDATAPGTOFN BETWEEN :WINI AND :WFIM
              AND NOT EXISTS (SELECT 1 FROM QRHF_EMP_TFICHAIRRF R WHERE R.BDCODEMP = N.BDCODEMP
                  AND R.BDCODCOL = N.BDCODCOL AND R.BDTIPOCALCFIR = 1 AND R.BDREFFIR = N.BDREFFN
                  AND R.BDREFIRFIR = :PREFPAG)
            INTO :BDREF, :BDDATAPGTO, :WBASERED, :WBASE, :BDINSS, :BDDEP, :BDIR, :BDTIPODEDUCAOFOLHA, :WDESCSIMPL
        DO
        BEGIN
            BDPENALIM = 0;
            IF (WBASERED > 0) THEN
                WBRUTO = WBASERED;
            ELSE IF (BDTIPODEDUCAOFOLHA = 1) THEN
                WBRUTO = WBASE + WDESCSIMPL;
            ELSE
                WBRUTO = WBASE + BDINSS + BDDEP;
            WOUTROS = COALESCE((SELECT SUM(A.BDBASEIRFIR) FROM QRHF_EMP_TFICHAIRRF A WHERE A.BDCODEMP = :PEMP
                AND A.BDCODCOL = :PCOL AND A.BDREFIRFIR = :PREFPAG AND A.BDTIPOCALCFIR = 9
                AND A.BDDATAFIR < :BDDATAPGTO), 0)
              + COALESCE((SELECT SUM(C.BDBIRRFFC + IIF(C.BDTIPODEDUCAOFOLHA = 1, 0, C.BDINSSFC))
                FROM QRHF_EMP_TFOLHACOMP C WHERE C.BDCODEMP = :PEMP
                AND C.BDCODCOL = :PCOL AND C.BDDATAPAGFC >= :WINI AND C.BDDATAPAGFC < :BDDATAPGTO
                AND COALESCE(C.BDVERCALCRRA, 0) = 0), 0);
            BDRENDTRIBUTAVEL = WBRUTO - WOUTROS;
            -- The header keeps no alimony: with the legal deductions, what its own gross exceeds its base by
            -- beyond the INSS and the dependants is the alimony (and private pension) it deducted.
            IF (WBASERED > 0 AND BDTIPODEDUCAOFOLHA <> 1) THEN
                BDPENALIM = MAXVALUE(BDRENDTRIBUTAVEL - WBASE - BDINSS - BDDEP, 0);
            BDVALORDESCONTOSIMPLIFICADO = WDESCSIMPL;
            BDTIPO = 1;
            BDDATAPROC = NULL;
            BDHORAPROC = NULL;
            SUSPEND;
        END
    FOR SELECT C.BDREFFN, C.BDDATAPAGFC, COALESCE(C.BDBIRRFFC, 0), COALESCE(C.BDINSSFC, 0), COALESCE(C.BDDEPFC, 0),
               COALESCE(C.BDIRRFFC, 0), COALESCE(C.BDTIPODEDUCAOFOLHA, 0), COALESCE(C.BDVALORDESCONTOSIMPLIFICADO, 0)
        FROM QRHF_EMP_TFOLHACOMP C
        WHERE C.BDCODEMP = :PEMP AND C.BDCODCOL = :PCOL AND C.BDDATAPAGFC BETWEEN :WINI AND :WFIM
          AND COALESCE(C.BDVERCALCRRA, 0) = 0
        INTO :BDREF, :BDDATAPGTO, :BDRENDTRIBUTAVEL, :BDINSS, :BDDEP, :BDIR, :BDTIPODEDUCAOFOLHA,
             :BDVALORDESCONTOSIMPLIFICADO
    DO
    BEGIN
        IF (BDTIPODEDUCAOFOLHA <> 1) THEN
            BDRENDTRIBUTAVEL = BDRENDTRIBUTAVEL + BDINSS;
        BDPENALIM = 0;
        BDTIPO = 8;
        BDDATAPROC = NULL;
        BDHORAPROC = NULL;
        SUSPEND;
    END
END^

SET TERM ; ^
