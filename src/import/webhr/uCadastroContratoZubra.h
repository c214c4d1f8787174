#pragma once
// What the web-HR registration classes of contracts share (the employee and the contributor): the
// foreign address and the FGTS category of their rows, the code a new contract takes when the rows are
// written and how it reaches the record's rows, and the contract's own columns written from the record.
#include "import/webhr/uImportacaoZUBRA.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace folha::zubra_contrato {

//! A value as an integer: 0 for null or a text that is not a number.
int Inteiro(const Variant &v);
//! At the registration row's "BDVALUEBDCODCOL": a country 0 is Brazil; a residence abroad takes the
//! record's foreign address (its complement too when prComplemento) and city.
void EnderecoEstrangeiro(TImportacaoZUBRA &prClasse, TDAOFactory *prCad, bool prComplemento);
//! The FGTS row's category from the eSocial one; true when the column was set here.
bool CategoriaFgts(TImportacaoZUBRA &prClasse, TDAOFactory *prFgts, const std::string &prCampo);
//! The next free code of the company after the counter: the highest code of the contracts of that kind
//! (BDCONTRCOL) plus one, prInicio when there is none and prInicio is given, skipping codes taken.
int NovoCodigo(TConexao &prCon, int prCodEmp, int prContrCol, int &prContador, int prInicio);
//! The contract codes (company, code) handed out while the rows of an import are being written: the
//! writer empties it before it starts.
std::set<std::pair<int, int>> &CodigosDados();
//! Gives the code to the rows of the same record in every set under prDao (its column prCampo).
void pAtribuiParaAgregados(TImportacaoZUBRA &prClasse, TDAOFactory *prDao, int prCodArq, int prCodReg, int prCodigo,
                           const std::string &prCampo = "BDCODCOL");
//! The next free code of prCampo among the rows of prTabela that share the group's column values: the
//! highest stored plus one the first time, then one past the last handed out for the same group.
int ProximoCodigo(TConexao &prCon, const std::string &prTabela, const std::string &prCampo,
                  const std::vector<std::pair<std::string, int>> &prGrupo, std::map<std::string, int> &prUltimos);
//! The contract of a company registered under the web HR id (as an employee, a contributor or a
//! preliminary admission); 0 when there is none.
int CodigoPorIdZubra(int prCodEmp, int prIdZubra);
//! A member of a JSON object as text: "" when absent, prNulo when null, a string's own text, else its JSON.
std::string TextoJSON(const nlohmann::json &o, const char *prChave, const char *prNulo = "");
//! The checks of an admission sent as JSON (name, admission date, birth date), each failure prefixed by
//! prIdentificacao.
std::vector<std::string> FalhasAdmissaoJSON(const nlohmann::json &o, const std::string &prIdentificacao);
//! The value the contract table stores for one of its columns that the record names otherwise; true when
//! prValor was set.
bool ValorDoContrato(TDAOFactory &prPrincipal, const std::string &prCampo, Variant &prValor);

} // namespace folha::zubra_contrato
