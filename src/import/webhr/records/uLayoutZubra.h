#pragma once
// How the registration classes of the web HR write their layouts: one call per field, in the order of
// the line, the formula kinds with their quoted columns, and the five columns every registration ends
// its line with (the import type, the line, the export answered, the file and the record).
#include "import/webhr/uDAOImportacaoZubra.h"
#include "import/webhr/uImportacaoZUBRA.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

namespace folha::zubra_layout {

using F = TTipoFormulaZubra;
constexpr auto D = TTipoCampoZubra::ttcDefault, I = TTipoCampoZubra::ttcInteger, N = TTipoCampoZubra::ttcNumeric,
               S = TTipoCampoZubra::ttcString, Dt = TTipoCampoZubra::ttcDate, H = TTipoCampoZubra::ttcHoras_HH_MM;

class TLayoutZubra {
public:
    //! Empties the class's layout.
    explicit TLayoutZubra(TImportacaoZUBRA &prClasse) : c(prClasse) { c.LimpaLayout(); }
    //! A position of the line.
    void L(const char *prCampo, TTipoCampoZubra prTipo, int prQtd = 0, int prDec = 0, bool prFK = false,
           const std::string &prFormula = "") {
        c.AddCampo(prCampo, prTipo, prQtd, prDec, true, prFormula, prFK);
    }
    //! An auxiliary column.
    void A(const char *prCampo, TTipoCampoZubra prTipo, int prQtd = 0, int prDec = 0, bool prFK = false,
           const std::string &prFormula = "") {
        c.AddCampo(prCampo, prTipo, prQtd, prDec, false, prFormula, prFK);
    }
    //! The formula text of a kind over the columns, each written QuotedStr(<COLUMN>).
    std::string Fx(F prTipo, std::initializer_list<const char *> prCampos) const {
        return c.GetFxCampos(prTipo, prCampos);
    }
    //! The import type, the line, the export answered, the file and the record.
    void Cauda(int prTamanhoLinha = 5000) {
        A("BDTIPOIMPORTACAO", I, 0, 0, false, "XXXXXXXXXX");
        A("BDLINHA", S, prTamanhoLinha, 0, false, "XXXXXXXXXX");
        A("BDCODARQEXP", I, 0, 0, false, "XXXXXXXXXX");
        A("BDCODARQ", I, 0, 0, false, "BDCODARQ_TEMP");
        A("BDCODREG", I, 0, 0, false, "BDCODREG_TEMP");
    }
    //! The flag of a record that came as JSON.
    void FlagJSON() { A("BDISJSON", S, 5); }

private:
    TImportacaoZUBRA &c;
};

//! A column's value in the review: null, an integer, an amount in cents (`dinheiro_json::Dinheiro`), a date as
//! AAAA-MM-DD, or a text, without its blanks around when prApara.
nlohmann::ordered_json ValorRevisao(const TField &prCampo, bool prApara = true);

//! The review's rows of a principal set: one object per record with the named columns (as ValorRevisao
//! gives them), and "resposta_exportacao" with the export's file for a record that
//! answers one. The group rows of the competences are not records and are left out.
nlohmann::ordered_json LinhasRevisao(TDAOFactory &prDao, std::initializer_list<const char *> prCampos);

//! Makes the set give a row whose prCampo is 0 the next free code of its group (the rows of the table
//! with the same values of prGrupo) when the rows are written; prUltimos keeps the codes handed out in
//! the run (the class empties it when a run starts).
void NumeraCodigoNovo(TDAOImportacaoZubra &prDao, const std::string &prCampo, std::vector<std::string> prGrupo,
                      std::map<std::string, int> &prUltimos);

//! The code (prCampo) a registration of the same import has for a web HR id: the principal row of
//! prClasse whose BDIDZUBRA (or, for a record line, the line's value at that position) is prId, of the
//! company when prEmpresa is positive. nullopt when the import has no such row; its code may still be 0
//! before the rows are written.
std::optional<int> CodigoNaImportacao(TImportacaoZUBRA *prClasse, int prId, const std::string &prCampo,
                                      int prEmpresa = 0);
//! The person of a company with a web HR id: registered already, or registered by the same import (an
//! employee, a contributor or a preliminary admission). nullopt when neither; 0 while the person of the
//! import has no code yet.
std::optional<int> PessoaPorIdZubra(TComponent *prGerenciador, int prEmpresa, int prId);

} // namespace folha::zubra_layout
