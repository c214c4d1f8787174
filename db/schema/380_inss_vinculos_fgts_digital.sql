-- Other employments of a contract and the company's digital-FGTS start: what the INSS and FGTS of a
-- calculation read besides the items.

-- Remuneration of the person's other employments in a month, as the employee declared it: one row per
-- other employer (BDCNPJRESP) and kind of calculation (BDTIPOCALC: 0 month, 1 13th salary), with the
-- contribution base and the INSS that employer withheld, its eSocial category, and the multiple-
-- employment indicator of the month (BDINDICADORMV: 1 the employer here withholds on the sum of the
-- bases, 2 on the remainder up to the ceiling, 3 the other employers already withhold at the ceiling).
-- BDCALCMVNOVO marks rows recorded under the newer rule (the ceiling left by the other bases).
CREATE TABLE QRHF_EMP_TCOLCON_MVINC (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDREFMV INTEGER NOT NULL,
    BDTIPOCALC INTEGER DEFAULT 0 NOT NULL,
    BDCNPJRESP VARCHAR(20) NOT NULL,
    BDCATEGORIAESOCIAL INTEGER DEFAULT 101,
    BDBASEINSS NUMERIC(18,4) DEFAULT 0 NOT NULL,
    BDVALORINSS NUMERIC(18,4) DEFAULT 0 NOT NULL,
    BDINDICADORMV INTEGER DEFAULT 1 NOT NULL,
    BDCALCMVNOVO VARCHAR(5) DEFAULT 'TRUE',
    CONSTRAINT PK_QRHF_EMP_TCOLCON_MVINC PRIMARY KEY (BDCODEMP, BDCODCOL, BDREFMV, BDTIPOCALC, BDCNPJRESP)
);

-- eSocial phasing of a company: from BDDATAFGTSDIGITAL on, the FGTS of the payrolls follows the
-- digital-FGTS method (monthly, 13th and indemnified figures of the eSocial return).
CREATE TABLE QRH_ESOCIAL_TFASEAMENTO (
    BDCODEMP INTEGER NOT NULL,
    BDGRUPO INTEGER DEFAULT 0,
    BDREFINIDCTFWEB INTEGER,
    BDDATAFGTSDIGITAL DATE,
    CONSTRAINT PK_QRH_ESOCIAL_TFASEAMENTO PRIMARY KEY (BDCODEMP)
);
