#include "import/webhr/uClasse_Imp_RegistroSimples.h"

#include "import/webhr/uCadastroContratoZubra.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>

namespace folha {

TClasse_Imp_RegistroSimples::TClasse_Imp_RegistroSimples(TComponent *prOwner, TListaClassesZubra *prLista,
                                                         TInconsistencias_JOV *prInconsistencias,
                                                         const TConfig &prConfig)
    : TImportacaoZUBRA(prOwner, prLista, prInconsistencias, false, false, prConfig.Classe), FConfig(prConfig) {}

void TClasse_Imp_RegistroSimples::IniciaLayout() { LimpaLayout(); }

void TClasse_Imp_RegistroSimples::L(const char *prCampo, TTipoCampoZubra prTipo, int prQtd, bool prFK,
                                    const std::string &prFormula) {
    AddCampo(prCampo, prTipo, prQtd, 0, true, prFormula, prFK);
}

void TClasse_Imp_RegistroSimples::A(const char *prCampo, TTipoCampoZubra prTipo, int prQtd, bool prFK,
                                    const std::string &prFormula) {
    AddCampo(prCampo, prTipo, prQtd, 0, false, prFormula, prFK);
}

void TClasse_Imp_RegistroSimples::CaudaComum() {
    A("BDTIPOIMPORTACAO", I, 0, false, "XXXXXXXXXX");
    A("BDLINHA", S, 5000, false, "XXXXXXXXXX");
    A("BDCODARQEXP", I, 0, false, "XXXXXXXXXX");
    A("BDCODARQ", I, 0, false, "BDCODARQ_TEMP");
    A("BDCODREG", I, 0, false, "BDCODREG_TEMP");
}

std::string TClasse_Imp_RegistroSimples::Fx(F prTipo, std::initializer_list<const char *> prCampos) const {
    return GetFxCampos(prTipo, prCampos);
}

TDAOImportacaoZubra *TClasse_Imp_RegistroSimples::CriaGerente() {
    return new TDAOImportacaoZubra(this, FConfig.Mgr, FConfig.Tabela);
}

void TClasse_Imp_RegistroSimples::CriaDao() {
    TDAOImportacaoZubra *d = CriaGerente();
    FDaoPrincipal = d;
    SetDescricaoTreeViewImportacao(FConfig.Caption);
    if (*FConfig.Chaves)
        d->SetListaCamposChaveIntegracao(FConfig.Chaves);
}

int TClasse_Imp_RegistroSimples::Inteiro(const char *prCampo) const {
    return FDaoPrincipal->FindField(prCampo) < 0 ? 0
                                                 : zubra_contrato::Inteiro(FDaoPrincipal->FieldByName(prCampo).Value());
}

void TClasse_Imp_RegistroSimples::Valida() {
    if (!*FConfig.CampoEmpresa)
        return;
    const int empresa = Inteiro(FConfig.CampoEmpresa);
    const TQueryResult r =
        ConexaoAtual()->Query("select count(*) from TEMPRESAS where BDCODEMP = ?", {Variant(empresa)});
    if (r.rows.empty() || r.rows[0][0].AsInteger() == 0)
        throw EDadosInvalidos("Empresa " + std::to_string(empresa) + " não cadastrada.");
    if (*FConfig.CampoPessoa && Inteiro(FConfig.CampoPessoa) <= 0)
        throw EDadosInvalidos("Colaborador não encontrado na empresa " + std::to_string(empresa) +
                              ": confira o código e o identificador do RH web do registro.");
}

void TClasse_Imp_RegistroSimples::InicializaImportacao() {
    TImportacaoZUBRA::InicializaImportacao();
    FMaiores.clear();
}

// The number formulas read the person code of the line only: a line that names its person by the web HR's
// id alone would take number 1 and replace the person's first record (another accident, another
// certificate), and two new records of one person in a run would take the same number.
void TClasse_Imp_RegistroSimples::Numera() {
    if (!FCampoNumero)
        return;
    const int empresa = Inteiro(FConfig.CampoEmpresa), pessoa = Inteiro(FConfig.CampoPessoa);
    if (empresa <= 0 || pessoa <= 0)
        return; // refused by Valida
    int proprio = 0;
    const std::vector<std::string> linha = StrToArray(FDaoPrincipal->FieldByName("BDLINHA").AsString(), ';', 0);
    for (const TCampoLayoutZUBRA &c : FArrayLayout)
        if (c.FCampo == FCampoNumero && c.FPos >= 0 && static_cast<size_t>(c.FPos) < linha.size())
            proprio = zubra_contrato::Inteiro(Variant(linha[static_cast<size_t>(c.FPos)]));
    int &maior = FMaiores[{empresa, pessoa}];
    if (proprio > 0) {
        maior = std::max(maior, proprio);
        return;
    }
    TConexao &con = *ConexaoAtual();
    const std::string tabela = FConfig.Tabela, numero = FCampoNumero;
    int n = 0;
    if (FCampoId && Inteiro(FCampoId) > 0) {
        const TQueryResult r = con.Query("select first 1 " + numero + " from " + tabela + " where BDCODEMP = ? and " +
                                             FCampoId + " = ? and BDCODCOL = ?",
                                         {Variant(empresa), Variant(Inteiro(FCampoId)), Variant(pessoa)});
        n = r.rows.empty() ? 0 : zubra_contrato::Inteiro(r.rows[0][0]);
    }
    if (n <= 0) {
        const TQueryResult r =
            con.Query("select max(" + numero + ") from " + tabela + " where BDCODEMP = ? and BDCODCOL = ?",
                      {Variant(empresa), Variant(pessoa)});
        n = std::max(r.rows.empty() ? 0 : zubra_contrato::Inteiro(r.rows[0][0]), maior) + 1;
    }
    maior = std::max(maior, n);
    FDaoPrincipal->FieldByName(FCampoNumero) = Variant(n);
}

void TClasse_Imp_RegistroSimples::SetCamposAuxiliaresDataSetPrincipal() {
    TImportacaoZUBRA::SetCamposAuxiliaresDataSetPrincipal();
    Numera();
    // A refusal travels to the run as the row's error line; the base cancels the half-made row.
    Valida();
}

nlohmann::ordered_json TClasse_Imp_RegistroSimples::GetLinhasRevisao() const {
    nlohmann::ordered_json linhas = nlohmann::ordered_json::array();
    TDAOFactory &p = *FDaoPrincipal;
    static const char *const cauda[] = {"BDTIPOIMPORTACAO", "BDLINHA",  "BDCODARQEXP", "BDCODARQ", "BDCODREG",
                                        "BDCODREG",         "BDISJSON", "bdcodReg",    "bdCODARQ", "bdZUBRAIMP"};
    const auto naCauda = [](const std::string &c) {
        for (const char *x : cauda)
            if (SameText(c, x))
                return true;
        return false;
    };
    const int posicao = p.GetRecNo();
    for (p.First(); !p.Eof(); p.Next()) {
        nlohmann::ordered_json r;
        r["empresa"] = *FConfig.CampoEmpresa ? nlohmann::ordered_json(Inteiro(FConfig.CampoEmpresa)) : nullptr;
        r["colaborador"] = *FConfig.CampoPessoa ? nlohmann::ordered_json(Inteiro(FConfig.CampoPessoa)) : nullptr;
        for (const auto *lista : {&FArrayLayout, &FArrayCamposAux})
            for (const TCampoLayoutZUBRA &c : *lista) {
                if (c.FCampo.empty() || naCauda(c.FCampo) || p.FindField(c.FCampo) < 0)
                    continue;
                const TField f = p.FieldByName(c.FCampo);
                if (f.IsNull())
                    continue;
                const Variant v = f.Value();
                if (v.Type() == VarType::Date)
                    r[c.FCampo] = FormatDateTime("yyyy-mm-dd", v.AsDateTime());
                else if (v.Type() == VarType::Integer)
                    r[c.FCampo] = v.AsInteger();
                else
                    r[c.FCampo] = v.AsString();
            }
        linhas.push_back(std::move(r));
    }
    if (posicao > 0)
        p.SetRecNo(posicao);
    return linhas;
}

} // namespace folha
