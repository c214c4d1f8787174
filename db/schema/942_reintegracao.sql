-- Reinstatement of an employee (HR module): the date the court or the company put him back to work
-- (BDDATAREINTEGRACAO on the contract) and the termination the reinstatement annulled, kept apart from
-- the contract's termination (QRH_EMP_TRESCISAO holds only a termination in force). A complementary
-- payroll of the month of both pays the items never paid before against their month-item mirrors.
ALTER TABLE QRH_EMP_TCOLCON ADD BDDATAREINTEGRACAO DATE;

CREATE TABLE QRH_EMP_TRESCISAO_REINT (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDDATARESCISAO DATE NOT NULL,
    BDREFRESCISAO INTEGER NOT NULL,
    CONSTRAINT PK_QRH_EMP_TRESCISAO_REINT PRIMARY KEY (BDCODEMP, BDCODCOL, BDDATARESCISAO)
);
