-- eSocial inconformities: what keeps an eSocial event from being sent, found while calculating. One row
-- per event, key, company, employee (0: none) and inconformity code; found again, the row is replaced.
--   BDEVENTO        the event ("taesS1010TabRubrica"), BDEVENTOCURTO its short name ("S-1010")
--   BDCHAVE         the record the event reports (for the pay-item table: company "." item)
--   BDCADASTRO      the register the clerk mends (1011: pay items), BDCAMPO its field
--   BDTIPOTITULO, BDTIPO, BDINICIAL  how the host lists it (title kind, kind, initial event)
CREATE TABLE QRH_ESOCIAL_INCONFORMIDADES (
    BDEVENTO VARCHAR(40) NOT NULL,
    BDEVENTOCURTO VARCHAR(10),
    BDCHAVE VARCHAR(60) NOT NULL,
    BDCODCOL INTEGER DEFAULT 0 NOT NULL,
    BDCODEMP INTEGER NOT NULL,
    BDCADASTRO INTEGER,
    BDTIPOTITULO INTEGER,
    BDTIPO INTEGER,
    BDINICIAL VARCHAR(5) DEFAULT 'FALSE',
    BDDESCRICAO VARCHAR(1000),
    BDINCONFORMIDADE VARCHAR(200),
    BDCODINCONF INTEGER DEFAULT 0 NOT NULL,
    BDTITULO VARCHAR(100),
    BDCAMPO VARCHAR(40),
    BDDATAHORA TIMESTAMP,
    CONSTRAINT PK_QRH_ESOCIAL_INCONFORMIDADES PRIMARY KEY (BDEVENTO, BDCHAVE, BDCODEMP, BDCODCOL, BDCODINCONF)
);
