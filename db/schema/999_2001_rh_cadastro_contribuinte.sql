-- The documents of a self-employed contributor's contract that the web-HR contributor records bring.
CREATE TABLE QRH_EMP_TCON_DOC (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDPISCOL VARCHAR(14),
    BDINSCMUNCOL VARCHAR(20),
    CONSTRAINT PK_QRH_EMP_TCON_DOC PRIMARY KEY (BDCODEMP, BDCODCOL)
);
