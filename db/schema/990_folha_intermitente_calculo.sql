-- The launch sheet of a convocation: the hours and amounts an intermittent worker is paid for one call
-- to work, per pay item (the month's launch sheet is not read by the convocation's payroll).
CREATE TABLE QRH_BASE_TPLA_TCONTRATO (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDCODCONTTI INTEGER NOT NULL,
    BDCODVER INTEGER NOT NULL,
    BDREFERENCIA NUMERIC(18,4) DEFAULT 0,
    BDVALOR NUMERIC(18,4) DEFAULT 0,
    CONSTRAINT PK_QRH_BASE_TPLA_TCONTRATO PRIMARY KEY (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODVER)
);
