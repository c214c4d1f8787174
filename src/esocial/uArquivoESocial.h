#pragma once
// The eSocial return events the company received, kept in QRH_ESOCIAL_TARQUIVO with their XML compressed
// in QRH_ESOCIAL_TARQUIVO_XML: compression, what kind of totalizer event a document is, and the import of
// an event file as a processed event of a company's establishment.
#include <string>
#include <vector>

namespace folha {

//! The XML compressed with zlib, as stored.
std::string ZipBlob(const std::string &prTexto);
//! The text of a stored (compressed) blob; EDadosInvalidos when the bytes are not a zlib stream.
std::string UnZipBlob(const std::string &prBlob);

//! What an imported event is.
struct TEventoTotalizador {
    int FCodTipo = 0;       //!< 41 S-5002, 42 S-5011, 43 S-5012
    std::string FEvento;    //!< "S-5002", "S-5011", "S-5012"
    int FReferencia = 0;    //!< YYYYMM; the year's 13 months as YYYY13 are read as the annual closing
    bool FAnual = false;    //!< an annual (13th-salary) period "AAAA"
    std::string FInscricao; //!< the employer's registration number (nrInsc of ideEmpregador)
    std::string FCPF;       //!< the beneficiary of an S-5002
};

//! Reads the kind, period and registration of an event document. Throws EDadosInvalidos with a Portuguese
//! message for a text that is not XML or not one of the three totalizer events.
TEventoTotalizador IdentificaEvento(const std::string &prXml);

//! One stored event.
struct TArquivoImportado {
    std::string FArquivo;
    TEventoTotalizador FEvento;
    int FCodigo = 0;
    int FCodEmp = 0;
};

//! Imports event files into the company's processed events, all in one transaction: each must be an
//! S-5002, S-5011 or S-5012 of an establishment of the company (by registration number: its CNPJ root, a
//! branch's CNPJ, a taker's or its CAEPF). An S-5002 is tied to the employee of its CPF. prCodEmp 0 takes
//! the company that holds the registration number. Throws EDadosInvalidos and stores nothing on the first
//! file refused.
std::vector<TArquivoImportado> ImportaEventos(const std::vector<std::string> &prArquivos, int prCodEmp);

} // namespace folha
