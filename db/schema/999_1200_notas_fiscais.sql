-- Invoices a company's contributions depend on, one register per kind: the month's rural-production
-- entry (purchases from individual producers, or the company's own sales as a producer company), the
-- invoices of individual contributors and those of work cooperatives (with the retention withheld). The
-- returns and the eSocial reconciliation read them; the rural-production report computes the month's
-- contributions on them.

-- The kinds of rural acquisition of the eSocial (event S-1250, indAquis).
CREATE TABLE TAQUISICAO_RURAL (
    BDCODAQUIRUR INTEGER NOT NULL,
    BDDESCAQUIRUR VARCHAR(200) NOT NULL,
    CONSTRAINT PK_TAQUISICAO_RURAL PRIMARY KEY (BDCODAQUIRUR)
);
INSERT INTO TAQUISICAO_RURAL (BDCODAQUIRUR, BDDESCAQUIRUR) VALUES (1, 'Aquisição da produção de produtor rural pessoa física ou segurado especial em geral');
INSERT INTO TAQUISICAO_RURAL (BDCODAQUIRUR, BDDESCAQUIRUR) VALUES (2, 'Aquisição da produção de produtor rural pessoa física ou segurado especial em geral por Entidade do PAA');
INSERT INTO TAQUISICAO_RURAL (BDCODAQUIRUR, BDDESCAQUIRUR) VALUES (3, 'Aquisição da produção de produtor rural pessoa jurídica por Entidade do PAA');
INSERT INTO TAQUISICAO_RURAL (BDCODAQUIRUR, BDDESCAQUIRUR) VALUES (4, 'Aquisição da produção de produtor rural pessoa física ou segurado especial em geral - Produção isenta (Lei 13.606/2018)');
INSERT INTO TAQUISICAO_RURAL (BDCODAQUIRUR, BDDESCAQUIRUR) VALUES (5, 'Aquisição da produção de produtor rural pessoa física ou segurado especial em geral por Entidade do PAA - Produção isenta (Lei 13.606/2018)');
INSERT INTO TAQUISICAO_RURAL (BDCODAQUIRUR, BDDESCAQUIRUR) VALUES (6, 'Aquisição da produção de produtor rural pessoa jurídica por Entidade do PAA - Produção isenta (Lei 13.606/2018)');
INSERT INTO TAQUISICAO_RURAL (BDCODAQUIRUR, BDDESCAQUIRUR) VALUES (7, 'Aquisição da produção de produtor rural pessoa física ou segurado especial para fins de exportação');

-- The producer's registration by reference month: his name, whether he is an individual producer and
-- the CPF he produces under.
ALTER TABLE TTERCEIRO_REF
    ADD BDNOMETER VARCHAR(100),
    ADD BDPRODPF VARCHAR(5) DEFAULT 'FALSE',
    ADD BDCPFPROD VARCHAR(14);

-- Companies for which the halved contributions to other entities of April to June 2020 (MP 932/2020)
-- do not apply.
CREATE TABLE QRHF_BASE_TEMPMP932 (
    BDCODEMP INTEGER NOT NULL,
    BDNAOAPLICAMP932 VARCHAR(5) DEFAULT 'FALSE',
    CONSTRAINT PK_QRHF_BASE_TEMPMP932 PRIMARY KEY (BDCODEMP)
);

-- The month's rural-production entry of a company: one per company and month (BDTIPONF 0 a purchase from
-- individual producers, 1 a sale of a producer company), its invoice, the producer (a third party), the
-- kind of acquisition and the rates of the contribution on its value: social security (BDPERCFPASNF),
-- work-accident insurance (BDPERCRAT) and other entities (BDPERCTERC, SENAR). Money and rates are exact.
CREATE TABLE QRHF_EMP_TNFPRODRURAL (
    BDCHAVE INTEGER NOT NULL,
    BDCODEMP INTEGER NOT NULL,
    BDREFNF INTEGER NOT NULL,
    BDNOTAFISCAL VARCHAR(20),
    BDSERIENF VARCHAR(10),
    BDTIPONF INTEGER DEFAULT 0,
    BDTIPOLAN INTEGER,
    BDCODAQUIRUR INTEGER,
    BDDESCNF VARCHAR(200),
    BDEMISSAONF DATE,
    BDCODTER INTEGER,
    BDPERCFPASNF NUMERIC(18,4) DEFAULT 0,
    BDPERCRAT NUMERIC(18,4) DEFAULT 0,
    BDPERCTERC NUMERIC(18,4) DEFAULT 0,
    BDVALNF NUMERIC(18,4) DEFAULT 0,
    CONSTRAINT PK_QRHF_EMP_TNFPRODRURAL PRIMARY KEY (BDCHAVE),
    CONSTRAINT UK_QRHF_EMP_TNFPRODRURAL UNIQUE (BDCODEMP, BDREFNF)
);
CREATE GENERATOR GEN_QRHF_EMP_TNFPRODRURAL;

-- Invoices of individual contributors: company, month, invoice number and kind, the contributor (a third
-- party), the cost centre (plan and centre), date of issue, value and launch type.
CREATE TABLE QRHF_EMP_TNFCONT (
    BDCHAVE INTEGER NOT NULL,
    BDCODEMP INTEGER NOT NULL,
    BDREFNF INTEGER NOT NULL,
    BDNOTAFISCAL VARCHAR(20),
    BDTIPONF INTEGER DEFAULT 0,
    BDCODTER INTEGER,
    BDCODCENTRO INTEGER,
    BDCODTPCC INTEGER,
    BDDATAEMINF DATE,
    BDVALNF NUMERIC(18,4) DEFAULT 0,
    BDTIPOLAN INTEGER,
    CONSTRAINT PK_QRHF_EMP_TNFCONT PRIMARY KEY (BDCHAVE)
);
CREATE GENERATOR GEN_QRHF_EMP_TNFCONT;

-- Invoices of work cooperatives: company, month, invoice number, the cost centre served, date of issue,
-- value, the retention percentage and the net value paid.
CREATE TABLE QRHF_EMP_TNFCOOP (
    BDCHAVE INTEGER NOT NULL,
    BDCODEMP INTEGER NOT NULL,
    BDREFNF INTEGER NOT NULL,
    BDNOTAFISCAL VARCHAR(20),
    BDCODCENTRO INTEGER,
    BDCODTPCC INTEGER,
    BDDATAEMINF DATE,
    BDVALNF NUMERIC(18,4) DEFAULT 0,
    BDPERCRETNF NUMERIC(18,4) DEFAULT 0,
    BDVALLIQNF NUMERIC(18,4) DEFAULT 0,
    CONSTRAINT PK_QRHF_EMP_TNFCOOP PRIMARY KEY (BDCHAVE)
);
CREATE GENERATOR GEN_QRHF_EMP_TNFCOOP;

SET TERM ^ ;

-- The length of a text in characters (null for null), as the invoice queries test tax numbers.
CREATE FUNCTION STRLEN (S VARCHAR(8191))
RETURNS INTEGER
AS
BEGIN
    RETURN CHAR_LENGTH(S);
END^

-- 0 when the producer counts as an individual: his registration row in force marks him as an individual
-- producer with a CPF of 14 characters, or his registered tax number has 14 characters (a CPF), or 18
-- with a point in the fourth place; 1 otherwise (no producer: the company's own sales).
CREATE FUNCTION FN_TIPONF_PRODUTOR (PCODTER INTEGER)
RETURNS INTEGER
AS
DECLARE VARIABLE CGC VARCHAR(18);
DECLARE VARIABLE PRODPF VARCHAR(5);
DECLARE VARIABLE CPFPROD VARCHAR(14);
BEGIN
    IF (PCODTER IS NULL) THEN
        RETURN 1;
    SELECT T.BDCGCTER, RTER.BDPRODPF, RTER.BDCPFPROD
      FROM TTERCEIRO T
      LEFT OUTER JOIN VW_TTERCEIRO_REF_MAX_MIN TER ON TER.BDCODTER = T.BDCODTER
      LEFT OUTER JOIN TTERCEIRO_REF RTER ON RTER.BDCODTER = TER.BDCODTER AND RTER.BDREFEMP = TER.BDREFEMP
     WHERE T.BDCODTER = :PCODTER
      INTO :CGC, :PRODPF, :CPFPROD;
    IF ((UPPER(COALESCE(PRODPF, 'FALSE')) = 'TRUE' AND STRLEN(TRIM(CPFPROD)) = 14) OR (STRLEN(CGC) = 14)
        OR (STRLEN(CGC) = 18 AND SUBSTRING(CGC FROM 4 FOR 1) = '.')) THEN
        RETURN 0;
    RETURN 1;
END^

-- The name of a third party for a reference month: the name of his latest registration row not after the
-- month, else the registered name.
CREATE PROCEDURE SP_NOME_TERCEIRO (PREF INTEGER, PCODTER INTEGER)
RETURNS (BDCODTER INTEGER, BDNOME VARCHAR(100))
AS
BEGIN
    FOR SELECT T.BDCODTER,
               COALESCE((SELECT FIRST 1 NULLIF(TRIM(R.BDNOMETER), '') FROM TTERCEIRO_REF R
                          WHERE R.BDCODTER = T.BDCODTER AND R.BDREFEMP <= COALESCE(:PREF, 999999)
                            AND NULLIF(TRIM(R.BDNOMETER), '') IS NOT NULL
                          ORDER BY R.BDREFEMP DESC), T.BDNOMTER)
          FROM TTERCEIRO T
         WHERE T.BDCODTER = :PCODTER
          INTO :BDCODTER, :BDNOME
    DO
        SUSPEND;
END^

-- The rural-production report: one row per entry of the company (PEMP, a company code as text; null:
-- every company; PFILIAIS 1 adds the companies whose head office it is) from PREFINI to PREFFIM, of the
-- kind PTIPONF (null: both), with the producer's kind and name and the contributions the entry owes, each
-- the value times its rate, rounded to the cent: social security (Lei 8.212/1991 art. 25 for the
-- individual producer, Lei 8.870/1994 art. 25 for the producer company), work-accident insurance and
-- other entities (SENAR), and their sum.
CREATE PROCEDURE SP_QRHF_FUNRURAL (PEMP VARCHAR(20), PREFINI INTEGER, PREFFIM INTEGER, PFILIAIS INTEGER,
                                   PTIPONF INTEGER)
RETURNS (BDCODEMP INTEGER, BDCHAVE INTEGER, BDREFNF INTEGER, BDTIPONF INTEGER, BDCODTER INTEGER,
         BDNOMETER VARCHAR(100), BDDATAEMISSAONF DATE, BDNRONF VARCHAR(20), BDSERIENF VARCHAR(10),
         BDDESCNF VARCHAR(200), BDCODAQUIRUR INTEGER, BDTIPOLAN INTEGER, BDVALNF NUMERIC(18,4),
         BDPERCFPASNF NUMERIC(18,4), BDPERCRAT NUMERIC(18,4), BDPERCTERC NUMERIC(18,4),
         BDVALFPAS NUMERIC(18,4), BDVALRAT NUMERIC(18,4), BDVALTERC NUMERIC(18,4), BDVALTOTAL NUMERIC(18,4))
AS
DECLARE VARIABLE EMP INTEGER;
BEGIN
    EMP = CAST(NULLIF(TRIM(PEMP), '') AS INTEGER);
    FOR SELECT NF.BDCODEMP, NF.BDCHAVE, NF.BDREFNF, FN_TIPONF_PRODUTOR(NF.BDCODTER), NF.BDCODTER,
               NF.BDEMISSAONF, NF.BDNOTAFISCAL, NF.BDSERIENF, NF.BDDESCNF, NF.BDCODAQUIRUR, NF.BDTIPOLAN,
               COALESCE(NF.BDVALNF, 0), COALESCE(NF.BDPERCFPASNF, 0), COALESCE(NF.BDPERCRAT, 0),
               COALESCE(NF.BDPERCTERC, 0)
          FROM QRHF_EMP_TNFPRODRURAL NF
          JOIN TEMPRESAS E ON E.BDCODEMP = NF.BDCODEMP
         WHERE (:EMP IS NULL OR NF.BDCODEMP = :EMP OR (:PFILIAIS = 1 AND E.BDCODMATRIZ = :EMP))
           AND NF.BDREFNF BETWEEN COALESCE(:PREFINI, 0) AND COALESCE(:PREFFIM, 999999)
          INTO :BDCODEMP, :BDCHAVE, :BDREFNF, :BDTIPONF, :BDCODTER, :BDDATAEMISSAONF, :BDNRONF, :BDSERIENF,
               :BDDESCNF, :BDCODAQUIRUR, :BDTIPOLAN, :BDVALNF, :BDPERCFPASNF, :BDPERCRAT, :BDPERCTERC
    DO
    BEGIN
        IF (PTIPONF IS NULL OR PTIPONF = BDTIPONF) THEN
        BEGIN
            BDNOMETER = NULL;
            IF (BDCODTER IS NOT NULL) THEN
                SELECT BDNOME FROM SP_NOME_TERCEIRO(:BDREFNF, :BDCODTER) INTO :BDNOMETER;
            BDVALFPAS = ROUND(BDVALNF * BDPERCFPASNF / 100, 2);
            BDVALRAT = ROUND(BDVALNF * BDPERCRAT / 100, 2);
            BDVALTERC = ROUND(BDVALNF * BDPERCTERC / 100, 2);
            BDVALTOTAL = BDVALFPAS + BDVALRAT + BDVALTERC;
            SUSPEND;
        END
    END
END^

SET TERM ; ^
