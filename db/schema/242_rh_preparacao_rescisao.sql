-- The termination preparation of a contract (HR module): what the HR clerk decided before the
-- termination is calculated. BDTIPOAVISOPREVIO: 0 indemnified, 1 worked, 2 discounted, 3 waived,
-- 4 without date. BDINICIATIVA: 0 employee, 1 employer, 2 the third initiative. BDGRRF: 0 export by
-- SEFIP, 1 issue the GRRF, 2 SEFIP export issued in GRRF. BDDATAFIMPRAZO01/02: end of the first and of
-- the extended experience term (null when the contract had none). BDTRABALHASABADO: the contract's
-- working schedule has Saturdays.
CREATE TABLE QRH_EMP_TRESCISAO_PREP (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDTIPOAVISOPREVIO INTEGER DEFAULT 0,
    BDDIASAVISOIND INTEGER DEFAULT 0,
    BDDIASAVISOTRAB INTEGER DEFAULT 0,
    BDINICIATIVA INTEGER DEFAULT 1,
    BDJUSTACAUSA VARCHAR(5) DEFAULT 'FALSE',
    BDGRRF INTEGER DEFAULT 0,
    BDESTABILIDADE VARCHAR(5) DEFAULT 'FALSE',
    BDDESCANSOIND VARCHAR(5) DEFAULT 'FALSE',
    BDDATAFIMPRAZO01 DATE,
    BDDATAFIMPRAZO02 DATE,
    BDTRABALHASABADO VARCHAR(5) DEFAULT 'FALSE',
    CONSTRAINT PK_QRH_EMP_TRESCISAO_PREP PRIMARY KEY (BDCODEMP, BDCODCOL)
);
