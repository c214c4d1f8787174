-- The key of a self-employed service across the company, third party and service code: the deletion of a
-- period's calculations compares a stored calculation's key with those of the services rendered in it.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE EMPAUTSERV (PCODEMP INTEGER, PCODTER INTEGER, PCODSERV INTEGER)
RETURNS (
    BDEMPAUTSERV VARCHAR(40))
AS
BEGIN
    BDEMPAUTSERV = NULL;
    IF (PCODEMP IS NOT NULL AND PCODTER IS NOT NULL AND PCODSERV IS NOT NULL) THEN
        BDEMPAUTSERV = PCODEMP || '.' || PCODTER || '.' || PCODSERV;
    SUSPEND;
END^

SET TERM ; ^
