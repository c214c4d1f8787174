// The import vocabulary of TParserZUBRA: each name, the method it calls with its arguments, and how the
// interpreter's cache keeps its result. Names are bound by number when a formula is compiled (as the
// payroll vocabulary is), so a row's formula compares no texts.
#include "import/webhr/uParserZubra.h"
#include "import/webhr/uParserZubraNomes.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uQRH_BASE_TTIPOMOVMGR.h"

#include <unordered_map>

namespace folha {

namespace {

using namespace vocabulario_zubra;

int IntOu0(const std::string &s) {
    int64_t v = 0;
    return TextToInt64(Trim(s), v) ? static_cast<int>(v) : 0;
}

bool Numero(const std::string &s, int &v) {
    int64_t n = 0;
    if (!TextToInt64(Trim(s), n))
        return false;
    v = static_cast<int>(n);
    return true;
}

//! Picks a text by the number of the value ("Não informado" or prFora when it is not one of them).
std::string PorNumero(const std::string &prValor, std::initializer_list<std::pair<int, const char *>> prTextos,
                      const char *prFora) {
    int v = 0;
    if (!Numero(prValor, v))
        return prFora;
    for (const auto &[n, t] : prTextos)
        if (n == v)
            return t;
    return prFora;
}

std::string Substitui(std::string s, const std::string &de, const std::string &para) {
    return StringReplace(s, de, para);
}

#define M(...)                                                                                                         \
    [](TParserZUBRA &p, TArgs &a) -> Variant {                                                                         \
        (void)p;                                                                                                       \
        (void)a;                                                                                                       \
        __VA_ARGS__                                                                                                    \
    }

const std::vector<TNomeZubra> &Nomes() {
    static const std::vector<TNomeZubra> nomes = [] {
        std::vector<TNomeZubra> n{
            // --- names with rules of their own
            {"GetRefAtual", TChave::Nenhuma, VarType::Null, M(return Variant(std::to_string(p.RefEmUso()));)},
            {"GetCampoTabela", TChave::Nenhuma, VarType::Null, M(return a[0];)},
            {"GetCodPais", TChave::Nenhuma, VarType::Null, nullptr}, // keyed by the JSON flag, below
            // --- cached under their argument values
            {"GetCodCidIBGE", TChave::Valores, VarType::Integer, M(return Variant(p.GetCodCidade(T(a, 0)));)},
            {"GetCodClasseContribuinte", TChave::Valores, VarType::Text,
             M(return Variant(p.GetCodClasseContribuinte(T(a, 0)));)},
            {"GetCodClasseGeral", TChave::Valores, VarType::Text,
             M(return Variant(p.GetCodClasseGeral(T(a, 0), T(a, 1)));)},
            {"GetNomCidade", TChave::Valores, VarType::Text, M(return Variant(p.GetNomCidade(T(a, 0)));)},
            // --- cached under their argument list
            {"GetCodCartaoPonto", TChave::Lista, VarType::Integer,
             M(return Variant(p.GetCodCartaoPonto(T(a, 0), T(a, 1), T(a, 2)));)},
            {"GetCodCat", TChave::Lista, VarType::Integer, M(return Variant(p.GetCodCAT(T(a, 0), T(a, 1), T(a, 2)));)},
            {"GetCodColEquivZubra", TChave::Lista, VarType::Integer,
             M(return Variant(p.GetCodColEquivZubra(T(a, 0), T(a, 1), T(a, 2)));)},
            {"GetFaltasNotif", TChave::Lista, VarType::Text, M(return Variant(TParserZUBRA::GetFaltasNotif(T(a, 0)));)},
            {"GetRefCartaoPonto", TChave::Lista, VarType::Integer,
             M(return Variant(p.GetRefCartaoPonto(T(a, 0), T(a, 1)));)},
            {"GetTipoDescontoFalta", TChave::Lista, VarType::Integer,
             M(return Variant(TParserZUBRA::GetTipoDescontoFalta(a[0].AsInteger()));)},
            {"GetTipoDsrFalta", TChave::Lista, VarType::Integer,
             M(return Variant(TParserZUBRA::GetTipoDsrFalta(a[0].AsInteger()));)},
            {"GetValorMaisUm", TChave::Lista, VarType::Integer, M({
                 int v = -1;
                 Numero(T(a, 0), v);
                 return Variant(v + 1);
             })},
            {"GetVincEmpCol", TChave::Lista, VarType::Integer,
             M(return Variant(TParserZUBRA::GetVincEmpCol(a[0].AsInteger()));)},
            // --- cached under a text key
            {"GetBanco_ModoPgto", TChave::Texto, VarType::Integer,
             M(return Variant(TParserZUBRA::GetBanco_ModoPgto(T(a, 0)));)},
            {"GetChaveCAT", TChave::Texto, VarType::Integer,
             M(return Variant(p.GetChaveCAT(T(a, 0), T(a, 1), T(a, 2)));)},
            {"GetCidadeNasc", TChave::Texto, VarType::Integer,
             M(return Variant(p.GetCidadeNasc(T(a, 0), T(a, 1), T(a, 2)));)},
            {"GetCodMedEquivZubra", TChave::Texto, VarType::Integer,
             M(return Variant(p.GetCodMedEquivZubra(T(a, 0), T(a, 1)));)},
            {"GetCodSitGerAcidTrab", TChave::Texto, VarType::Text, M(return Variant(p.GetCodSitGerAcidTrab(T(a, 0)));)},
            {"GetCodTipoAso", TChave::Texto, VarType::Text, M({
                 int v = 0;
                 Numero(T(a, 0), v);
                 return Variant(v == 1 ? 2 : v == 2 ? 3 : v == 3 ? 4 : v == 4 ? 5 : v == 5 ? 1 : v == 9 ? 6 : 0);
             })},
            {"GetCodUFPelaSigla", TChave::Texto, VarType::Integer, M(return Variant(p.GetCodUFPelaSigla(T(a, 0)));)},
            {"GetCondIngressoEstrangeiro", TChave::Texto, VarType::Integer, M({
                 int v = 0;
                 return Variant(Numero(T(a, 0), v) && v >= 0 && v <= 6 ? v + 1 : -1);
             })},
            {"GetConvExtSentenca", TChave::Texto, VarType::Integer,
             M(return Variant(std::max(IntOu0(T(a, 0)) - 1, 0));)},
            {"GetConvTipoConta", TChave::Texto, VarType::Integer, M({
                 const int v = IntOu0(T(a, 0));
                 return Variant(v == 2 ? 1 : v == 3 ? 2 : 0);
             })},
            {"GetDataProjecaoRescisao", TChave::Texto, VarType::Date,
             M(return Variant(p.GetDataProjecaoRescisao(T(a, 0), T(a, 1), T(a, 2), T(a, 3), T(a, 4)));)},
            {"GetDescAgenteCausador", TChave::Texto, VarType::Text,
             M(return Variant(p.GetDescPeloCodigo("select BDDESCAGCAUSA from TCAT_AGENTECAUSADOR where BDCODAGCAUSA = ",
                                                  T(a, 0)));)},
            {"GetDescClasse", TChave::Texto, VarType::Text,
             M(return Variant(p.GetDescPeloCodigo("select first 1 BDDESCCLA from QRH_BASE_TCLASSE where BDGRUPOCLA = ",
                                                  T(a, 0)));)},
            {"GetDescDoenca", TChave::Texto, VarType::Text,
             M(return Variant(
                          p.GetDescPeloCodigo("select BDDESCDOE from QRH_BASE_TDOENCAS where BDCODDOE = ", T(a, 0)));)},
            {"GetDescLocalTrabalho", TChave::Texto, VarType::Text,
             M(return Variant(PorNumero(
                 T(a, 0), {{1, "1 - Estabelecimento do próprio empregador"}, {2, "2 - Estabelecimento de terceiros"}},
                 "Não informado"));)},
            {"GetDescNacionalidade", TChave::Texto, VarType::Text,
             M(return Variant(p.GetDescPeloCodigo("select BDNACIONALIDADE from TPAIS where BDCODFED = ", T(a, 0)));)},
            {"GetDescPais", TChave::Texto, VarType::Text,
             M(return Variant(p.GetDescPeloCodigo("select BDDESCPAIS from TPAIS where BDCODFED = ", T(a, 0)));)},
            {"GetDescParteCorpo", TChave::Texto, VarType::Text,
             M(return Variant(p.GetDescPeloCodigo("select BDDESCPCORPO from TCAT_PCORPOATINGIDA where BDCODPCORPO = ",
                                                  T(a, 0)));)},
            {"GetDescResultadoASO", TChave::Texto, VarType::Text,
             M(return Variant(PorNumero(T(a, 0), {{1, "Apto"}, {2, "Inapto"}}, "Não informado"));)},
            {"GetDescTipoASO", TChave::Texto, VarType::Text,
             M(return Variant(PorNumero(
                 T(a, 0),
                 {{1, "Exame médico periódico, conforme Norma Regulamentadora 07 - NR-07 e/ou planejamento do PCMSO"},
                  {2, "Exame médico de retorno ao trabalho"},
                  {3, "Exame médico de mudança de função ou de mudança de risco ocupacional"},
                  {4, "Exame médico de monitorização pontual, não enquadrado nos demais casos"},
                  {5, "Exame médico admissional"},
                  {9, "Exame médico demissional"}},
                 "Não informado"));)},
            {"GetDescTipoDependente", TChave::Texto, VarType::Text,
             M(return Variant(PorNumero(
                 T(a, 0), {{2, "Salário Família"}, {3, "Salário Família/IR"}, {4, "Plano de saúde"}}, "IR"));)},
            {"GetDescTipoExameCaged", TChave::Texto, VarType::Text, M({
                 const std::string v = AnsiUpperCase(Trim(T(a, 0)));
                 return Variant(v == "DEMISSAO" || v == "DEMISSÃO"     ? "Demissão"
                                : v == "PERIODICO" || v == "PERIÓDICO" ? "Periódico"
                                                                       : "Admissão");
             })},
            {"GetDescTipoHistAloc", TChave::Texto, VarType::Text, M(return Variant(T(a, 0));)},
            {"GetDiaHomologacao", TChave::Texto, VarType::Date,
             M(return Variant(p.GetDiaHomologacao(T(a, 0), T(a, 1)));)},
            {"GetDiasAvisoIndenizado", TChave::Texto, VarType::Integer,
             M(return Variant(p.GetDiasAvisoIndenizado_ZUBRA(T(a, 0), T(a, 1), T(a, 2), T(a, 3), T(a, 4), T(a, 5)));)},
            {"GetMotivoAceiteIntermitente", TChave::Texto, VarType::Integer,
             M(return Variant(Trim(T(a, 0)).empty() ? 2 : 0);)},
            {"GetNomCidadeNasc", TChave::Texto, VarType::Text,
             M(return Variant(p.GetNomCidadeNasc(T(a, 0), T(a, 1), T(a, 2)));)},
            {"GetNomEmp", TChave::Texto, VarType::Text, M(return Variant(p.GetNomEmp(T(a, 0)));)},
            {"GetNomMed", TChave::Texto, VarType::Text, M(return Variant(p.GetNomMed(T(a, 0), T(a, 1)));)},
            {"GetRegimePrevidenciario", TChave::Texto, VarType::Integer,
             M(return Variant(TParserZUBRA::GetRegimePrevidenciario(T(a, 0)));)},
            {"GetSiglaUFCidadeNasc", TChave::Texto, VarType::Text,
             M(return Variant(p.GetSiglaUFCidadeNasc(T(a, 0), T(a, 1), T(a, 2)));)},
            {"GetSitGerAcidTrab", TChave::Texto, VarType::Text, M(return Variant(p.GetSitGerAcidTrab(T(a, 0)));)},
            {"GetStatusQC", TChave::Texto, VarType::Integer, M({
                 const std::string v = AnsiUpperCase(T(a, 0));
                 return Variant(v == "SIM" || v == "QUALIFICADO" ? 3 : v == "NAO" || v == "NAO_QUALIFICADO" ? 2 : 0);
             })},
            {"GetTempoResidenciaPais", TChave::Texto, VarType::Integer, M({
                 const int v = IntOu0(T(a, 0));
                 return Variant(v == 1 || v == 2 ? v : 0);
             })},
            {"GetTipoEscala", TChave::Texto, VarType::Integer,
             M(return Variant(IntOu0(T(a, 0)) == 4   ? 0
                              : IntOu0(T(a, 1)) == 2 ? 1
                                                     : 0);)},
            {"GetTipoExameCaged", TChave::Texto, VarType::Integer, M({
                 const std::string v = AnsiUpperCase(Trim(T(a, 0)));
                 return Variant(v == "DEMISSAO" || v == "DEMISSÃO" ? 1 : v == "PERIODICO" || v == "PERIÓDICO" ? 4 : 0);
             })},
            {"GetTipoHistAlocacao", TChave::Texto, VarType::Integer, M({
                 const std::string v = AnsiUpperCase(T(a, 0));
                 return Variant(v == "HORA" ? 1 : v == "PERCENTUAL" ? 2 : 0);
             })},
            {"GetTipoJornada", TChave::Texto, VarType::Integer, M({
                 int v = 0;
                 if (!Numero(T(a, 0), v))
                     return Variant(0);
                 return Variant((v >= 1 && v <= 7) || v == 9 ? v : 0);
             })},
            {"GetTituloEleitor", TChave::Texto, VarType::Text, M({
                 std::string d;
                 for (char c : T(a, 0))
                     if (c >= '0' && c <= '9')
                         d += c;
                 if (d.empty())
                     return Variant("");
                 return Variant(d.size() > 2 ? d.substr(0, d.size() - 2) + "/" + d.substr(d.size() - 2) : "/" + d);
             })},
            {"GetValorStringParametro", TChave::Texto, VarType::Text, M(return Variant(T(a, 0));)},
            // --- not cached
            {"ConvCatAutonomoEProlaborista", TChave::Nenhuma, VarType::Null,
             M(return Variant(TParserZUBRA::ConvCatAutonomoEProlaborista(T(a, 0)));)},
            {"ConverteCamposComboBox", TChave::Nenhuma, VarType::Null,
             M(return Variant(TParserZUBRA::ConverteCamposComboBox(IntOu0(T(a, 0)), T(a, 1)));)},
            {"ConverteCamposJSONTolvo", TChave::Nenhuma, VarType::Null,
             M(return Variant(TParserZUBRA::ConverteCamposJSONTolvo(T(a, 0)));)},
            {"DateToRefInt", TChave::Nenhuma, VarType::Null, M(return Variant(TParserZUBRA::DateToRefInt(T(a, 0)));)},
            {"GetConvLocalAcid", TChave::Nenhuma, VarType::Null, M({
                 int v = -99;
                 Numero(T(a, 0), v);
                 return Variant(v == 0   ? "-1"
                                : v == 1 ? "1"
                                : v == 3 ? "2"
                                : v == 4 ? "3"
                                : v == 5 ? "4"
                                : v == 6 ? "5"
                                         : "0");
             })},
            {"GetConvOrgaoClasse", TChave::Nenhuma, VarType::Null, M({
                 int v = 0;
                 if (!Numero(T(a, 0), v))
                     return Variant("0");
                 return Variant(v == 1 ? "2" : v == 2 ? "1" : "0");
             })},
            {"GetConvTipoAdmissao", TChave::Nenhuma, VarType::Null, M(return Variant(p.GetConvTipoAdmissao(T(a, 0)));)},
            {"GetConvTipoAdmissao_JSONColab", TChave::Nenhuma, VarType::Null, M(return a[0];)},
            {"GetDataCol", TChave::Nenhuma, VarType::Null, M(return Variant(p.GetDataCol(T(a, 0)));)},
            {"GetDataVazia", TChave::Nenhuma, VarType::Null, M(return TParserZUBRA::GetDataVazia(T(a, 0));)},
            {"GetDependenteConvMed", TChave::Nenhuma, VarType::Null, M({
                 const int v = IntOu0(T(a, 0));
                 return Variant(v >= 4 && v <= 7 ? "TRUE" : "FALSE");
             })},
            {"GetDependenteDepIR", TChave::Nenhuma, VarType::Null, M({
                 const int v = IntOu0(T(a, 0));
                 return Variant(v == 1 || v == 3 || v == 5 || v == 7 ? "TRUE" : "FALSE");
             })},
            {"GetDependenteSalFam", TChave::Nenhuma, VarType::Null, M({
                 const int v = IntOu0(T(a, 0));
                 return Variant(v == 2 || v == 3 || v == 6 || v == 7 ? "TRUE" : "FALSE");
             })},
            {"GetDescExtensaoDecisao", TChave::Nenhuma, VarType::Null, M({
                 int v = 0;
                 if (!Numero(T(a, 0), v) || v < 0)
                     return Variant("");
                 return Variant(v == 1 ? "Contribuições patronais + Segurados" : "Contribuições patronais");
             })},
            {"GetDescLogradouro", TChave::Nenhuma, VarType::Null,
             M(return Variant(p.GetDescPeloCodigo("select BDDESCLOGR from TLOGRADOURO where BDCODLOGR = ", T(a, 0)));)},
            {"GetDescNivelProcesso", TChave::Nenhuma, VarType::Null,
             M(return Variant(Trim(T(a, 0)) == "0" ? "Administrativo" : "Judicial");)},
            {"GetDescricaoLonga", TChave::Nenhuma, VarType::Null, M({
                 const std::string t = Substitui(T(a, 0), "<#!#>", ";");
                 std::string r;
                 size_t ini = 0;
                 for (size_t pos; (pos = t.find("<br />", ini)) != std::string::npos; ini = pos + 6)
                     r += t.substr(ini, pos - ini) + "\r\n";
                 return Variant(r + t.substr(ini) + "\r\n");
             })},
            {"GetDescricaoLongaSemQuebra", TChave::Nenhuma, VarType::Null, M({
                 std::string t = Substitui(T(a, 0), "<#!#>", ";");
                 t = Substitui(t, "<br />", " ");
                 return Variant(Substitui(t, "\r\n", " "));
             })},
            {"GetDescTipoAdmCol_JSONColab", TChave::Nenhuma, VarType::Null, M({
                 int v = 0;
                 if (!Numero(T(a, 0), v) || v <= 0)
                     return Variant(std::string());
                 const TQueryResult r = ConexaoAtual()->Query(
                     "select BDDESCTIPOMOV from QRH_BASE_TTIPOMOV where BDCODTIPOMOV = ?", {Variant(v)});
                 return Variant(r.rows.empty() ? std::string() : r.rows[0][0].AsString());
             })},
            {"GetDescSexoCol", TChave::Nenhuma, VarType::Null,
             M(return Variant(Trim(T(a, 0)) == "1" ? "Masculino" : "Feminino");)},
            {"GetFimPrazo", TChave::Nenhuma, VarType::Null, M(return p.GetFimPrazo(T(a, 0), T(a, 1), T(a, 2));)},
            {"GetOcorrenciaFGTS", TChave::Nenhuma, VarType::Null, M({
                 const int v = IntOu0(T(a, 0));
                 return Variant(v >= 1 && v <= 8 ? T(a, 0) : std::string("0"));
             })},
            {"GetPercFGTS", TChave::Nenhuma, VarType::Null, M({
                 const int esocial = IntOu0(T(a, 1)), cat = IntOu0(T(a, 0));
                 return Variant(esocial == 901 ? "0" : esocial == 103 ? "2" : cat == 11 ? "0" : cat == 7 ? "2" : "8");
             })},
            {"GetPrimeiroDiaMes", TChave::Nenhuma, VarType::Null,
             M(return Variant(TParserZUBRA::GetPrimeiroDiaMes(T(a, 0)));)},
            {"GetQdeDiasPeriodo", TChave::Nenhuma, VarType::Null,
             M(return Variant(TParserZUBRA::GetQdeDiasPeriodo(T(a, 0), T(a, 1)));)},
            {"GetRefData", TChave::Nenhuma, VarType::Null, M(return Variant(p.GetRefData(T(a, 0)));)},
            {"GetRefDataAdm", TChave::Nenhuma, VarType::Null,
             M(return Variant(p.GetRefDataAdm(T(a, 0), T(a, 1), T(a, 2)));)},
            {"GetRefDataNascDep", TChave::Nenhuma, VarType::Null,
             M(return Variant(p.GetRefDataNascDep(T(a, 0), T(a, 1), T(a, 2), T(a, 3)));)},
            {"GetReferenciaAbonoFerias", TChave::Nenhuma, VarType::Null,
             M(return Variant(p.GetReferenciaAbonoFerias(T(a, 0), T(a, 1)));)},
            {"GetSiglaUF", TChave::Nenhuma, VarType::Null, M(return Variant(p.GetSiglaUF(T(a, 0)));)},
            {"GetTipoFalta", TChave::Nenhuma, VarType::Null,
             M(return Variant(IntOu0(T(a, 0)) == 1 && Trim(T(a, 0)) == "1" ? 0 : 1);)},
            {"GetTipoHorarioIntermitente", TChave::Nenhuma, VarType::Null,
             M(return Variant(!T(a, 0).empty() && !T(a, 1).empty() ? 1 : 0);)},
            {"InverteRef", TChave::Nenhuma, VarType::Null, M(return Variant(TParserZUBRA::InverteRef(T(a, 0)));)},
        };
        const std::vector<TNomeZubra> &buscas = NomesDeBusca();
        n.insert(n.end(), buscas.begin(), buscas.end());
        const std::vector<TNomeZubra> &opcoes = NomesDeOpcoes();
        n.insert(n.end(), opcoes.begin(), opcoes.end());
        return n;
    }();
    return nomes;
}

#undef M

//! The names by their process-wide number.
const std::unordered_map<uint32_t, const TNomeZubra *> &PorId() {
    static const std::unordered_map<uint32_t, const TNomeZubra *> mapa = [] {
        std::unordered_map<uint32_t, const TNomeZubra *> m;
        for (const TNomeZubra &n : Nomes())
            m.emplace(FormulaNameId(n.Nome), &n);
        return m;
    }();
    return mapa;
}

//! A value in the kind the cache keeps it: a code given as text comes back as an integer.
Variant NoTipo(const Variant &v, VarType tipo) {
    switch (tipo) {
    case VarType::Integer: {
        if (v.Type() == VarType::Text)
            return Variant(IntOu0(v.AsString()));
        return Variant(v.AsInteger());
    }
    case VarType::Text:
        return Variant(v.AsString());
    case VarType::Money:
        return Variant(v.AsCurrency());
    case VarType::Date:
        return Variant(v.AsDateTime());
    default:
        return v;
    }
}

std::string ChaveTexto(const TNomeZubra &n, TArgs &a) {
    std::string k = std::string(n.Nome) + "(";
    if (n.Chave == TChave::TextoInt1)
        return k + std::to_string(IntOu0(T(a, 0))) + ")"; // an empty field of the line keys as 0
    for (int i = 0; i < a.Count(); ++i)
        k += (i ? "," : "") + T(a, i);
    return k + ")";
}

} // namespace

TParserZUBRA::TParserZUBRA(TComponent *AOwner) : TIntCalc(AOwner) {
    FDAOTipoMov = TQRH_BASE_TTIPOMOVMGR::CreateMgr(this, false);
    FDAOAux = TSQLMGR::CreateMgr(this);
}

std::string TParserZUBRA::GetConvTipoAdmissao(const std::string &prTipoAdmissao) {
    int64_t codigo = 0;
    TextToInt64(Trim(prTipoAdmissao), codigo);
    FDAOTipoMov->Select_ComparaRegistrosZUBRASocial(static_cast<int>(codigo));
    return FDAOTipoMov->IsEmpty() ? "0" : std::to_string(FDAOTipoMov->GetCODTIPOMOV());
}

TParserZUBRA::~TParserZUBRA() = default;

bool TParserZUBRA::Cmp(const std::string &Identifier, const char *prNome) { return SameText(Identifier, prNome); }

bool TParserZUBRA::NomeDaImportacao(const std::string &prNome) {
    PorId(); // numbers the vocabulary's names
    const uint32_t id = FormulaNameIdKnown(prNome);
    return id != 0 && PorId().count(id) != 0;
}

std::vector<std::string> TParserZUBRA::NomesDaImportacao() {
    std::vector<std::string> r;
    for (const TNomeZubra &n : Nomes())
        r.push_back(n.Nome);
    return r;
}

bool TParserZUBRA::GetValue(const std::string &Identifier, Variant &Value, TArgs &Args) {
    PorId(); // numbers the vocabulary's names
    const uint32_t id = FormulaNameIdKnown(Identifier);
    if (id != 0 && PorId().count(id))
        return GetValueById(id, Identifier, Value, Args);
    return TIntCalc::GetValue(Identifier, Value, Args);
}

bool TParserZUBRA::GetValueById(uint32_t id, const std::string &name, Variant &value, TArgs &args) {
    const auto it = PorId().find(id);
    if (it == PorId().end())
        return TIntCalc::GetValueById(id, name, value, args);
    const TNomeZubra &n = *it->second;
    const int ref = RefEmUso();
    int indice = 0;

    if (Cmp(n.Nome, "GetCodPais")) {
        const std::string chave = "GetCodPais(" + T(args, 0) + (FJSON ? ", TRUE" : ", FALSE") + ")";
        if (FListaForm.FormulaCalculada(ref, chave, indice)) {
            value = FListaForm.GetFormulaCalc(indice).Value();
            return true;
        }
        value = Variant(GetCodPais(T(args, 0), FJSON));
        FListaForm.Add(ref, chave, value);
        return true;
    }
    // An empty type of absence discount or rest-day discount counts as 1.
    if ((Cmp(n.Nome, "GetTipoDescontoFalta") || Cmp(n.Nome, "GetTipoDsrFalta")) && T(args, 0).empty())
        args[0] = Variant(1);

    switch (n.Chave) {
    case TChave::Nenhuma:
        value = n.Metodo(*this, args);
        return true;
    case TChave::Valores:
        if (FListaForm.FormulaCalculada(ref, n.Nome, indice, &args)) {
            value = FListaForm.GetFormulaCalc(indice).Value();
            return true;
        }
        value = n.Metodo(*this, args);
        FListaForm.Add(ref, n.Nome, NoTipo(value, n.Entrada), &args);
        return true;
    default: {
        const std::string chave =
            n.Chave == TChave::Lista ? std::string(n.Nome) + GetArgsToStringSql(args) : ChaveTexto(n, args);
        if (FListaForm.FormulaCalculada(ref, chave, indice)) {
            value = FListaForm.GetFormulaCalc(indice).Value();
            return true;
        }
        value = n.Metodo(*this, args);
        FListaForm.Add(ref, chave, NoTipo(value, n.Entrada));
        return true;
    }
    }
}

} // namespace folha
