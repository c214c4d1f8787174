-- The configurable annual consultation stores the self-employed workers' rows beside the employees': a
-- third party's code may be an employee's, and in company-total mode both totals are member 0, so the
-- kind of member is part of the key (0 employee, the rows stored before; 1 self-employed worker).
ALTER TABLE QRHF_REL_CONS_ANUAL_CONF ADD BDTIPOCOLAB INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE QRHF_REL_CONS_ANUAL_CONF DROP CONSTRAINT PK_QRHF_REL_CONS_ANUAL_CONF;
ALTER TABLE QRHF_REL_CONS_ANUAL_CONF ADD CONSTRAINT PK_QRHF_REL_CONS_ANUAL_CONF PRIMARY KEY (BDCODEMP,
    BDCODPLACONSCONF, BDREF, BDTIPOFOLHA, BDTOTALIZADOR, BDTIPOCOLAB, BDCODCOL, BDCODQPLACONSCONF, BDORDEM,
    BDORDEMAUX, BDCODCLA);
