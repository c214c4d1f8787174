#pragma once
// The invoices a company's contributions depend on, as the hosts record, list and delete them: the month's
// rural-production entry, the invoices of individual contributors and those of work cooperatives, each
// checked (company, month, contributor, cost centre, value, rates) and tested for uniqueness before it is
// stored; and the rural-production report with the contributions of each entry.
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace folha {

enum class TTipoNotaFiscal { ProdutorRural, Contribuinte, Cooperativa };

//! "produtor-rural", "contribuinte", "cooperativa"; nullopt for any other text.
std::optional<TTipoNotaFiscal> TipoNotaFiscalDoTexto(const std::string &prTexto);
const char *TextoTipoNotaFiscal(TTipoNotaFiscal prTipo);

//! An invoice to record. Codes 0 and rates not given are "not given".
struct TNovaNotaFiscal {
    TTipoNotaFiscal Tipo = TTipoNotaFiscal::ProdutorRural;
    int CodEmp = 0, Referencia = 0, CodTer = 0, CodTpcc = 0, CodAquiRur = 0;
    std::string Numero, Serie;
    TDateTime Emissao; //!< null: not given
    Currency Valor;
    //! Rural production: social security, work-accident insurance and other entities (SENAR), in percent;
    //! not given, the rates of the law for the producer's kind.
    std::optional<Currency> PercFpas, PercRat, PercTerc;
    //! Cooperative: the percentage withheld (not given: none).
    std::optional<Currency> PercRet;
};

//! A stored invoice as the consultations read it.
struct TNotaFiscal {
    TTipoNotaFiscal Tipo = TTipoNotaFiscal::ProdutorRural;
    int Chave = 0, CodEmp = 0, Referencia = 0, TipoNF = 0, CodTer = 0, CodTpcc = 0, CodAquiRur = 0, TipoLan = 0;
    std::string Numero, Serie, NomeTer, NomeCentro, Descricao, DescAquiRur, DescTipoLan;
    TDateTime Emissao;
    Currency Valor, PercFpas, PercRat, PercTerc, PercRet, ValorLiquido;
};

//! Checks and stores the invoice and answers its key. A bad input or an invoice that is not unique (the
//! month's rural-production entry already stored, the same invoice entered before) is refused with
//! EDadosInvalidos naming the reason; nothing is stored then.
int GravaNotaFiscal(const TNovaNotaFiscal &prNota);

//! The company's stored invoices of the kind, by month and key.
std::vector<TNotaFiscal> NotasFiscais(TTipoNotaFiscal prTipo, int prCodEmp);

//! Deletes the invoice of the kind with the key (of the company, when not 0); false when there is none.
bool ExcluiNotaFiscal(TTipoNotaFiscal prTipo, int prChave, int prCodEmp);

//! A row of the rural-production report.
struct TLinhaFunrural {
    int CodEmp = 0, Chave = 0, Referencia = 0, TipoNF = 0, CodTer = 0, CodAquiRur = 0;
    std::string NomeTer, Numero, Serie, Descricao;
    TDateTime Emissao;
    Currency Valor, PercFpas, PercRat, PercTerc, ValFpas, ValRat, ValTerc, Total;
    bool NaoAplicaMP932 = false;
};

//! The rural-production report of the company (with its branches when prFiliais) from prRefIni to
//! prRefFim, of the kind prTipoNF (negative: both).
std::vector<TLinhaFunrural> RelatorioFunrural(int prCodEmp, int prRefIni, int prRefFim, bool prFiliais,
                                              int prTipoNF = -1);

//! The rates of the rural-production contribution the law sets for the kind of entry (0 a purchase from
//! individual producers, 1 a producer company's sale) from 01/2018 on, in percent: social security,
//! work-accident insurance, SENAR.
struct TAliquotasFunrural {
    Currency Fpas, Rat, Terc;
};
TAliquotasFunrural AliquotasFunrural(int prTipoNF);

} // namespace folha
