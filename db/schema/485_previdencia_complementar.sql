-- Private-pension launches of an employee (HR module): what the employee pays each month and on the
-- 13th salary to a private-pension plan (BDCODCADPREV), from BDREFINI to BDREFFIN (YYYYMM; null or 0
-- while open). BDNATPREV: 0 complementary pension (PGBL and alike), 1 FAPI. The payroll deducts the
-- amounts from the IR base and the plans' items read them by formula.
CREATE TABLE QRH_EMP_TLANCPREVCOMP (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDSEQLANCPREV INTEGER NOT NULL,
    BDCODCADPREV INTEGER NOT NULL,
    BDNATPREV INTEGER DEFAULT 0 NOT NULL,
    BDREFINI INTEGER NOT NULL,
    BDREFFIN INTEGER,
    BDVALMENSAL NUMERIC(18,4) DEFAULT 0 NOT NULL,
    BDVAL13SAL NUMERIC(18,4) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QRH_EMP_TLANCPREVCOMP PRIMARY KEY (BDCODEMP, BDCODCOL, BDSEQLANCPREV)
);
