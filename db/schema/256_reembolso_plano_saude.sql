-- Health-plan reimbursements of an employee (BDCODDEP 0) and of the dependants in a reference month:
-- BDREEMBOLSO of expenses of the month, BDREEMBOLSORRA of expenses of earlier years. A month with a
-- reimbursement gives the normal and the complementary payroll the company's reimbursement items
-- (QRHF_EMP_TCONFVERBAS_REEMBOLSO).
CREATE TABLE QRHF_EMP_TREEMBOLSO_SAUDE (
    BDCODEMP INTEGER NOT NULL,
    BDCODCOL INTEGER NOT NULL,
    BDREF INTEGER NOT NULL,
    BDCODDEP INTEGER DEFAULT 0 NOT NULL,
    BDREEMBOLSO NUMERIC(18,4) DEFAULT 0,
    BDREEMBOLSORRA NUMERIC(18,4) DEFAULT 0,
    CONSTRAINT PK_QRHF_EMP_TREEMBOLSO_SAUDE PRIMARY KEY (BDCODEMP, BDCODCOL, BDREF, BDCODDEP)
);
