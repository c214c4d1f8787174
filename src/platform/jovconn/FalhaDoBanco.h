#pragma once
// Why the database refused a statement, in classes a caller can explain to a clerk. The errors are
// turned into texts on their way up (scripts, postings); the class of the first one stays with the
// thread that met it until the caller asks.
#include <string>

namespace folha {

enum class CausaDaFalha {
    Nenhuma,
    DiscoCheio,            //!< no space left where the database writes
    BancoSomenteLeitura,   //!< the database is in Firebird's read-only mode
    ArquivoSomenteLeitura, //!< the database's file may not be written (permissions)
    Conflito,              //!< another transaction changed the same rows and committed
    ChaveRepetida,         //!< a key another transaction inserted (committed, or held past the lock timeout)
    EsperaEsgotada,        //!< a row stayed held by another transaction past the lock timeout
    ConexaoPerdida,        //!< the server or the connection went away
    Outra,
};

struct FalhaDoBanco {
    CausaDaFalha causa = CausaDaFalha::Nenhuma;
    std::string texto; //!< Firebird's own message, without the statement
};

//! The first database error raised on this thread since the last EsqueceFalhaDoBanco.
FalhaDoBanco PrimeiraFalhaDoBanco();
void EsqueceFalhaDoBanco();

//! Seconds a write waits for a row another transaction holds before it fails: FOLHA_LOCK_TIMEOUT
//! (0 to 32767; 0 fails at once), 30 when unset. Refuses (EDadosInvalidos) any other value.
int EsperaPorBloqueio();

} // namespace folha
