-- National minimum wage: one row per version, valid from its reference month on.
CREATE TABLE QRHF_TABELAS_TSALMIN (
    BDREFSM INTEGER NOT NULL,
    BDSALMIN NUMERIC(18,4) NOT NULL,
    CONSTRAINT PK_QRHF_TABELAS_TSALMIN PRIMARY KEY (BDREFSM)
);
