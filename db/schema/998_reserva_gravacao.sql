-- The employees a batch of a run is storing, by kind and month, while its transaction is open: a second
-- run's batch on the same employees waits for the first to commit and then finds what it stored, which
-- it keeps. A batch deletes its rows before it commits: the table is empty when nothing is being stored.
CREATE TABLE QRH_RESERVA_GRAVACAO (
    BDTIPO VARCHAR(40) NOT NULL,
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDREF INTEGER NOT NULL,
    CONSTRAINT PK_QRH_RESERVA_GRAVACAO PRIMARY KEY (BDTIPO, BDCODEMP, BDCODCOL, BDREF)
);
