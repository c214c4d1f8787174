-- The company a command takes when none is asked (--empresa) and the database holds several open
-- companies: the clerk names it once here (one row at most). With one open company it is not needed; with
-- several and no row here the command asks for --empresa.
CREATE TABLE QRH_EMPRESA_PADRAO (
    BDUNICA SMALLINT DEFAULT 1 NOT NULL,
    BDCODEMP INTEGER NOT NULL,
    CONSTRAINT PK_QRH_EMPRESA_PADRAO PRIMARY KEY (BDUNICA),
    CONSTRAINT CK_QRH_EMPRESA_PADRAO_UNICA CHECK (BDUNICA = 1),
    CONSTRAINT FK_QRH_EMPRESA_PADRAO_EMP FOREIGN KEY (BDCODEMP) REFERENCES TEMPRESAS (BDCODEMP) ON DELETE CASCADE
);
