-- The mark of a complete folha database: one row, written by the creation routine after every file of
-- the schema (and of the content loaded with it) has been applied. A database without the row was not
-- finished; one without the table is not a folha database.
CREATE TABLE FOLHA_BANCO (
    VERSAO VARCHAR(16) NOT NULL,     -- fingerprint of the files the database was built from
    CONTEUDO VARCHAR(200) NOT NULL,  -- the folders applied, in order ("schema demo")
    CRIADO_EM TIMESTAMP NOT NULL
);
