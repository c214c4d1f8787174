-- The GPS tasks a general calculation leaves for the GPS of the month: one mark per company and
-- calculation date of a payroll kind (BDTIPO 'NORMAL'), pending ('TRUE') until the GPS is made.
CREATE TABLE QRHF_EMP_TTAREFA_GPS (
    BDCODEMP INTEGER NOT NULL,
    BDDATACALC DATE NOT NULL,
    BDTIPO VARCHAR(20) NOT NULL,
    BDPENDENTE VARCHAR(5) DEFAULT 'TRUE',
    BDDATAHORA TIMESTAMP,
    CONSTRAINT PK_QRHF_EMP_TTAREFA_GPS PRIMARY KEY (BDCODEMP, BDDATACALC, BDTIPO)
);
