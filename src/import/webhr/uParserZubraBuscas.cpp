// The import vocabulary's look-ups in the registers: the codes of this system behind the web HR's
// identifiers (employees, dependants, physicians, contracts, accident reports), the next keys of new
// registrations, and the descriptions read by code. Every value of a row goes in as a bound parameter.
#include "import/webhr/uParserZubraNomes.h"

#include "payroll/normal/uRegistroRescisao.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace folha::vocabulario_zubra {

namespace {

bool Chave(const std::string &s) {
    const std::string t = Trim(s);
    return !t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

int Int(const std::string &s) {
    int64_t v = 0;
    return TextToInt64(Trim(s), v) ? static_cast<int>(v) : 0;
}

Variant Primeiro(const std::string &sql, const std::vector<Variant> &params) {
    const TQueryResult r = ConexaoAtual()->Query(sql, params);
    return r.rows.empty() || r.rows[0].empty() ? Variant() : r.rows[0][0];
}

//! The first column as an integer, 0 when absent.
int Codigo(const std::string &sql, const std::vector<Variant> &params) {
    const Variant v = Primeiro(sql, params);
    return v.IsNull() ? 0 : v.AsInteger();
}

//! The first column as text, "0" when absent.
std::string CodigoTexto(const std::string &sql, const std::vector<Variant> &params) {
    const Variant v = Primeiro(sql, params);
    const std::string t = v.IsNull() ? "" : Trim(v.AsString());
    return t.empty() ? "0" : t;
}

std::string Texto(const std::string &sql, const std::vector<Variant> &params) {
    const Variant v = Primeiro(sql, params);
    return v.IsNull() ? "" : Trim(v.AsString());
}

//! The given key when above 0; else the employee's highest key of the table plus 1, or 1.
int ProximaChave(TArgs &a, const char *coluna, const char *tabela) {
    if (Int(T(a, 2)) > 0)
        return Int(T(a, 2));
    if (Trim(T(a, 0)).empty() || Trim(T(a, 1)).empty())
        return 1;
    const int maior =
        Codigo(std::string("select max(") + coluna + ") from " + tabela + " where BDCODEMP = ? and BDCODCOL = ?",
               {Variant(Int(T(a, 0))), Variant(Int(T(a, 1)))});
    return maior + 1 > 0 ? maior + 1 : 1;
}

TDateTime DataEstrita(const std::string &s) {
    const std::string c = Trim(TParserZUBRA::ConverteDataTiraTraco(s, true));
    if (auto d = c.size() >= 8 && c.size() <= 10 ? ParseDate(c) : std::nullopt)
        return *d;
    throw EDadosInvalidos("'" + s + "' não é uma data válida");
}

std::optional<TDateTime> Data(const std::string &s) {
    const std::string c = Trim(TParserZUBRA::ConverteDataTiraTraco(s, true));
    if (c.size() < 8 || c.size() > 10)
        return std::nullopt;
    return ParseDate(c);
}

//! The name of an employee by his code, else by his web-HR key.
std::string NomCol(const std::string &emp, const std::string &col, const std::string &idZubra) {
    if (Int(col) > 0)
        return Texto("select BDNOMCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                     {Variant(Int(emp)), Variant(Int(col))});
    if (Int(idZubra) > 0)
        return Texto("select BDNOMCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDIDZUBRA = ?",
                     {Variant(Int(emp)), Variant(Int(idZubra))});
    return "";
}

//! The order of a line of an accident report (certificate, witness, causing agent) by its web-HR key.
int OrdemCAT(const char *tabela, const char *idLinha, const std::string &emp, const std::string &chave,
             const std::string &ordem, const std::string *colZubra = nullptr) {
    std::string sql = std::string("select x.BDORDEM from ") + tabela +
                      " x join QRH_EMP_TCAT cat on cat.BDCODEMP = x.BDCODEMP and cat.BDCODCOL = x.BDCODCOL and "
                      "cat.BDCHAVE = x.BDCHAVE join QRH_EMP_TCOLCON col on col.BDCODEMP = cat.BDCODEMP and "
                      "col.BDCODCOL = cat.BDCODCOL where col.BDCODEMP = ? and cat.BDIDCATZUBRA = ? and x." +
                      idLinha + " = ?";
    std::vector<Variant> p{Variant(Int(emp)), Variant(Int(chave)), Variant(Int(ordem))};
    if (colZubra) {
        sql += " and col.BDIDZUBRA = ?";
        p.push_back(Variant(Int(*colZubra)));
    }
    return Codigo(sql, p);
}

//! The date of a spreadsheet line, as GetDataVazia reads it; 0 for the zero dates.
Variant DataDaLinha(const std::string &s) {
    if (s == "0000-00-00" || s == "0000/00/00")
        return Variant(0);
    return TParserZUBRA::GetDataVazia(s);
}

//! An amount the web-HR system sends as text, with a comma or a point: read exactly, as the rest of the
//! money is; 0 when it is no number. Past four decimals it is rounded to them.
Currency Dinheiro(const std::string &s) {
    const std::string texto = StringReplace(Trim(s), ",", ".");
    if (const auto exato = Currency::Parse(texto))
        return *exato;
    double v = 0;
    return TextToDouble(texto, v) ? Currency::FromDouble(v) : Currency();
}

#define M(...)                                                                                                         \
    [](TParserZUBRA &p, TArgs &a) -> Variant {                                                                         \
        (void)p;                                                                                                       \
        (void)a;                                                                                                       \
        __VA_ARGS__                                                                                                    \
    }

} // namespace

const std::vector<TNomeZubra> &NomesDeBusca() {
    static const std::vector<TNomeZubra> nomes{
        // --- cached under their argument values
        {"GetCodClasse", TChave::Valores, VarType::Text, M(return Variant(p.GetCodClasse(T(a, 0)));)},
        {"GetCodigoCID", TChave::Valores, VarType::Integer, M({
             if (Trim(T(a, 0)).empty())
                 return Variant("0");
             return Variant(
                 CodigoTexto("select X.BDCODDOE from QRH_BASE_TDOENCAS X where X.BDCODTCID = ?", {Variant(T(a, 0))}));
         })},
        {"GetSiglaUFCidade", TChave::Valores, VarType::Text, M({
             if (!Chave(T(a, 0)))
                 return Variant("");
             return Variant(Texto("select U.BDSIGLAUF from TCIDADE C, TUF U where (C.BDCODIBGE = ?) and "
                                  "(C.BDCODUF = U.BDCODUF)",
                                  {Variant(Int(T(a, 0)))}));
         })},
        // --- cached under their argument list
        {"GetAtuSalBase", TChave::Lista, VarType::Money, M({
             Currency r = Dinheiro(T(a, 2));
             if (!Trim(T(a, 0)).empty() && !Trim(T(a, 1)).empty()) {
                 const Variant v = Primeiro(
                     "select max(AUM.BDSALBASEHAUM) from QRH_EMP_THIST_AUM AUM join QRH_EMP_TCOLCON CAD on "
                     "(CAD.BDCODEMP = AUM.BDCODEMP and CAD.BDCODCOL = AUM.BDCODCOL and CAD.BDDATAADMCOL = "
                     "AUM.BDDATAHAUM) where AUM.BDCODEMP = ? and AUM.BDCODCOL = ? and (AUM.BDCODMAS is not null "
                     "and AUM.BDCODMAS > 0)",
                     {Variant(Int(T(a, 0))), Variant(Int(T(a, 1)))});
                 if (!v.IsNull() && v.AsCurrency() > Currency())
                     r = v.AsCurrency();
             }
             return Variant(r);
         })},
        {"GetCodASO", TChave::Lista, VarType::Integer,
         M(return Variant(ProximaChave(a, "BDCODASO", "QRH_EMP_TCOL_ASO"));)},
        {"GetCodEToxic", TChave::Lista, VarType::Integer,
         M(return Variant(ProximaChave(a, "BDCODIGO", "QRH_EMP_TCOL_EXAME_TOX"));)},
        {"GetCodPPP", TChave::Lista, VarType::Integer,
         M(return Variant(ProximaChave(a, "BDCHAVE", "QSST_EMP_CONDAMB"));)},
        {"GetCodTreinamento", TChave::Lista, VarType::Integer,
         M(return Variant(ProximaChave(a, "BDCODTREINAMENTO", "QRH_EMP_TTREINAMENTO"));)},
        {"GetCodEPI", TChave::Lista, VarType::Integer, M({
             if (Int(T(a, 0)) > 0)
                 return Variant(Int(T(a, 0)));
             const int maior = Codigo("select max(BDCODEPI) from QSST_BASE_EPI", {});
             return Variant(maior + 1 > 0 ? maior + 1 : 1);
         })},
        {"GetCodLancNotif", TChave::Lista, VarType::Integer, M({
             if (!Chave(T(a, 0)) || !Chave(T(a, 1)) || Int(T(a, 1)) <= 0)
                 return Variant(0);
             const auto d = Data(T(a, 2));
             if (!d)
                 return Variant(0);
             return Variant(Codigo("select X.BDCODNOTIF from QRH_EMP_TNOTIFICACOES X join QRH_EMP_TCOLCON COL on "
                                   "COL.BDCODEMP = X.BDCODEMP and COL.BDCODCOL = X.BDCODCOL where COL.BDCODEMP = ? and "
                                   "COL.BDCODCOL = ? and X.BDDATANOTIF = ? and X.BDTIPONOTIF = ?",
                                   {Variant(Int(T(a, 0))), Variant(Int(T(a, 1))), Variant(*d), Variant(Int(T(a, 3)))}));
         })},
        {"GetCodColEquivZubraAdmPre", TChave::Lista, VarType::Integer, M({
             std::string r = p.GetCodColEquivZubra(T(a, 0), T(a, 1), T(a, 2));
             if (r == "0" && Chave(T(a, 3)) && Chave(T(a, 0)))
                 r = CodigoTexto("select BDCODCOL from QRH_EMP_TCOL_ADMPREL where BDCODEMP = ? and BDIDZUBRA = ?",
                                 {Variant(Int(T(a, 0))), Variant(Int(T(a, 3)))});
             const auto nasc = Data(T(a, 5)), adm = Data(T(a, 6));
             if (r == "0" && Chave(T(a, 0)) && !Trim(T(a, 4)).empty() && nasc && adm)
                 r = CodigoTexto("select first 1 BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDDATANASCCOL = "
                                 "? and BDDATAADMCOL = ? and BDCPFCOL = ?",
                                 {Variant(Int(T(a, 0))), Variant(*nasc), Variant(*adm), Variant(Trim(T(a, 4)))});
             return Variant(r);
         })},
        {"GetColCartaoPonto", TChave::Lista, VarType::Integer, M({
             // how many marks of the day's card come before the new one: the column it takes
             const int hora = Int(StringReplace(T(a, 3), ":", ""));
             if (Trim(T(a, 0)).empty() || Trim(T(a, 1)).empty() || Trim(T(a, 2)).empty())
                 return Variant(0);
             const int cartao = p.GetCodCartaoPonto(T(a, 0), T(a, 1), T(a, 2));
             if (cartao <= 0)
                 return Variant(0); // a new card has no marks yet
             int antes = 0;
             for (const auto &l :
                  ConexaoAtual()
                      ->Query("select BDHORA from QRHP_EMP_PONTO_HORA where BDCODPONTO = ?", {Variant(cartao)})
                      .rows)
                 if (!l[0].IsNull() && Int(StringReplace(l[0].AsString(), ":", "")) < hora)
                     ++antes;
             return Variant(antes);
         })},
        {"GetContrColAdmPre", TChave::Lista, VarType::Integer, M({
             const int c = Int(T(a, 0));
             return Variant(c == 2 || c == 3 ? 1 : 0);
         })},
        {"GetCotaDeficiencia", TChave::Lista, VarType::Integer, M({
             const std::string v = UpperCase(Trim(T(a, 0)));
             return Variant(v == "TRUE" || v == "1" || v == "-1" ? 2 : 1);
         })},
        // --- cached under a text key
        {"GetAgenteCausadorCAT", TChave::Texto, VarType::Integer, M({
             const std::string col = T(a, 1);
             return Variant(OrdemCAT("QRH_EMP_TCAT_AGCAUSADOR", "BDIDAGCZUBRA", T(a, 0), T(a, 2), T(a, 3), &col));
         })},
        {"GetAtestadoCAT", TChave::Texto, VarType::Integer,
         M(return Variant(OrdemCAT("QRH_EMP_TCAT_ATESTADO", "BDIDATZUBRA", T(a, 0), T(a, 1), T(a, 2)));)},
        {"GetTestemunhaCAT", TChave::Texto, VarType::Integer,
         M(return Variant(OrdemCAT("QRH_EMP_TCAT_TESTEMUNHA", "BDIDTESZUBRA", T(a, 0), T(a, 1), T(a, 2)));)},
        {"GetCodAgenteEstagioEquivZubra", TChave::Texto, VarType::Text, M({
             std::string r = "0";
             if (Int(T(a, 0)) > 0)
                 r = p.GetCodigoRegistro("BDCODAGENTEEST", T(a, 0),
                                         "select BDCODAGENTEEST from QRH_BASE_TAGENTE_ESTAGIO where BDIDZUBRA = ");
             // a code of this system only when it is registered
             if (Int(r) == 0 && Int(T(a, 1)) > 0)
                 r = p.GetCodigoRegistro("BDCODAGENTEEST", T(a, 1),
                                         "select BDCODAGENTEEST from QRH_BASE_TAGENTE_ESTAGIO where BDCODAGENTEEST = ");
             return Variant(r);
         })},
        {"GetCodInstEnsinoEquivZubra", TChave::Texto, VarType::Text, M({
             std::string r = "0";
             if (Int(T(a, 0)) > 0)
                 r = p.GetCodigoRegistro("BDCODINSTEST", T(a, 0),
                                         "select BDCODINSTEST from QRH_BASE_TINST_ESTAGIO where BDIDZUBRA = ");
             if (Int(r) == 0 && Int(T(a, 1)) > 0)
                 r = p.GetCodigoRegistro("BDCODINSTEST", T(a, 1),
                                         "select BDCODINSTEST from QRH_BASE_TINST_ESTAGIO where BDCODINSTEST = ");
             return Variant(r);
         })},
        {"GetCodAgenteIntegrador", TChave::Texto, VarType::Integer, M({
             if (Trim(T(a, 0)).empty())
                 return Variant(0);
             return Variant(Codigo("select BDCODAGENTEEST from QRH_BASE_TAGENTE_ESTAGIO where BDCNPJAGENTEEST = ?",
                                   {Variant(T(a, 0))}));
         })},
        {"GetCodInstEnsino", TChave::Texto, VarType::Integer, M({
             if (Trim(T(a, 0)).empty())
                 return Variant(0);
             return Variant(
                 Codigo("select BDCODINSTEST from QRH_BASE_TINST_ESTAGIO where BDCNPJINSTEST = ?", {Variant(T(a, 0))}));
         })},
        {"GetCodColaborador", TChave::Texto, VarType::Integer, M({
             if (!Chave(T(a, 0)) || !Chave(T(a, 1)))
                 return Variant(0);
             return Variant(Codigo("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDIDZUBRA = ?",
                                   {Variant(Int(T(a, 0))), Variant(Int(T(a, 1)))}));
         })},
        {"GetCodColChaveCAT", TChave::Texto, VarType::Integer, M({
             if (!Chave(T(a, 0)) || !Chave(T(a, 1)))
                 return Variant(0);
             return Variant(Codigo("select BDCODCOL from QRH_EMP_TCAT where BDCODEMP = ? and BDIDCATZUBRA = ?",
                                   {Variant(Int(T(a, 0))), Variant(Int(T(a, 1)))}));
         })},
        {"GetCodContratoIntermitentevZubra", TChave::Texto, VarType::Integer, M({
             if (Int(T(a, 0)) <= 0)
                 return Variant("0");
             return Variant(CodigoTexto("select BDCODCONTTI from QRH_EMP_TINTERMITENTE where BDIDZUBRA = ?",
                                        {Variant(Int(T(a, 0)))}));
         })},
        {"GetCodContTI", TChave::Texto, VarType::Integer, M({
             if (Int(T(a, 2)) <= 0 || !Chave(T(a, 0)) || !Chave(T(a, 1)))
                 return Variant("0");
             return Variant(CodigoTexto("select BDCODCONTTI from QRH_EMP_TINTERMITENTE where BDCODEMP = ? and "
                                        "BDCODCOL = ? and BDIDZUBRA = ?",
                                        {Variant(Int(T(a, 0))), Variant(Int(T(a, 1))), Variant(Int(T(a, 2)))}));
         })},
        {"GetCodLocalTrabIntermitente", TChave::Texto, VarType::Integer, M({
             if (!Chave(T(a, 0)) || !Chave(T(a, 1)) || !Chave(T(a, 2)))
                 return Variant("0");
             return Variant(CodigoTexto("select BDLOCALTI from QRH_EMP_TINTERMITENTE where BDCODEMP = ? and BDCODCOL "
                                        "= ? and BDIDZUBRA = ?",
                                        {Variant(Int(T(a, 0))), Variant(Int(T(a, 1))), Variant(Int(T(a, 2)))}));
         })},
        {"GetCodDepEquivZubra", TChave::Texto, VarType::Integer, M({
             if (Chave(T(a, 4)))
                 return Variant(Trim(T(a, 4)));
             if (!Chave(T(a, 0)) || !Chave(T(a, 3)) || (!Chave(T(a, 1)) && !Chave(T(a, 2))))
                 return Variant("0");
             const bool porCodigo = Int(T(a, 2)) > 0;
             return Variant(CodigoTexto(
                 std::string("select dep.BDCODDPN from QRH_EMP_TDEP dep join QRH_EMP_TCOLCON col on col.BDCODEMP = "
                             "dep.BDCODEMP and col.BDCODCOL = dep.BDCODCOL where dep.BDCODEMP = ? and ") +
                     (porCodigo ? "col.BDCODCOL = ?" : "col.BDIDZUBRA = ?") + " and dep.BDIDZUBRA = ?",
                 {Variant(Int(T(a, 0))), Variant(Int(porCodigo ? T(a, 2) : T(a, 1))), Variant(Int(T(a, 3)))}));
         })},
        {"GetCodEPIEquivZubra", TChave::Texto, VarType::Integer, M({
             if (Chave(T(a, 1)))
                 return Variant(Trim(T(a, 1)));
             if (!Chave(T(a, 0)))
                 return Variant("0");
             return Variant(
                 CodigoTexto("select BDCODEPI from QSST_BASE_EPI where BDIDEPIZUBRA = ?", {Variant(Int(T(a, 0)))}));
         })},
        {"GetCodEstagiovZubra", TChave::Texto, VarType::Integer, M({
             if (Int(T(a, 3)) > 0 && Chave(T(a, 0)) && Chave(T(a, 1)))
                 return Variant(Trim(T(a, 3)));
             if (!Chave(T(a, 0)) || !Chave(T(a, 1)) || !Chave(T(a, 2)))
                 return Variant("0");
             return Variant(
                 CodigoTexto("select BDCODEST from QRH_EMP_TCOLCON_ESTAGIO where BDCODEMP = ? and BDCODCOL = "
                             "? and BDIDZUBRA = ?",
                             {Variant(Int(T(a, 0))), Variant(Int(T(a, 1))), Variant(Int(T(a, 2)))}));
         })},
        {"GetCodMedico", TChave::Texto, VarType::Integer, M({
             if (!Chave(T(a, 0)) || !Chave(T(a, 1)))
                 return Variant(0);
             return Variant(Codigo("select BDCODMED from QRH_BASE_TMEDICOS where BDCRM = ? and BDCODUF = ?",
                                   {Variant(Int(T(a, 0))), Variant(Int(T(a, 1)))}));
         })},
        {"GetCodMedicoPorId", TChave::Texto, VarType::Integer, M({
             const std::string id = Trim(T(a, 1)), zubra = Trim(T(a, 0));
             if (!Chave(id) && !Chave(zubra))
                 return Variant(0);
             return Variant(Codigo("select first 1 BDCODMED from QRH_BASE_TMEDICOS where BDCODMED = ? or BDIDZUBRA = ?",
                                   {Variant(Chave(id) ? Int(id) : -1), Variant(Chave(zubra) ? Int(zubra) : -1)}));
         })},
        {"GetCodPlanoFuncao", TChave::TextoInt1, VarType::Integer, M({
             return Variant(
                 Codigo("select BDCODPLAFUC from VW_QRH_BASE_TEMPVINC where BDCODEMP = ?", {Variant(Int(T(a, 0)))}));
         })},
        {"GetCodPlanoQH", TChave::TextoInt1, VarType::Integer, M({
             return Variant(
                 Codigo("select BDCODPQUA from VW_QRHF_BASE_TEMPVINC where BDCODEMP = ?", {Variant(Int(T(a, 0)))}));
         })},
        {"GetCondicaoIngressoPais", TChave::Texto, VarType::Integer, M({
             int v = -1;
             if (Trim(T(a, 0)).empty() || !Chave(T(a, 0)))
                 return Variant(0);
             v = Int(T(a, 0));
             static const int classes[] = {4, 5, 9, 10, 11, 12, 0};
             if (v < 0 || v > 6)
                 return Variant(0);
             return Variant(
                 Codigo("select BDCODCLE from QRH_BASE_TCLASSE_ESTRANGEIRO where BDCODCLE = ?", {Variant(classes[v])}));
         })},
        {"GetDescAgenteIntegracao", TChave::Texto, VarType::Text, M({
             if (Int(T(a, 0)) == 0)
                 return Variant("");
             return Variant(p.GetDescPeloCodigo(
                 "select BDNOMEAGENTEEST from QRH_BASE_TAGENTE_ESTAGIO where BDCODAGENTEEST = ", T(a, 0)));
         })},
        {"GetDescInstEnsino", TChave::Texto, VarType::Text, M({
             if (Trim(T(a, 0)).empty())
                 return Variant("");
             return Variant(p.GetDescPeloCodigo(
                 "select BDNOMEINSTEST from QRH_BASE_TINST_ESTAGIO where BDCODINSTEST = ", T(a, 0)));
         })},
        {"GetDescCategoriaCol", TChave::TextoInt1, VarType::Text,
         M(return Variant(p.GetDescPeloCodigo("select BDDESCCATEGORIA from QRH_BASE_TCATEGORIA where BDCODCATEGORIA = ",
                                              T(a, 0)));)},
        {"GetDescGrauParentesco", TChave::Texto, VarType::Text,
         M(return Variant(p.GetDescPeloCodigo("select BDDESCTIPODEP from QRH_TTIPO_DEP_ESOCIAL where BDCODTIPODEP = ",
                                              TParserZUBRA::ConverteCamposComboBox(6, T(a, 0))));)},
        {"GetDescIndDecisao", TChave::Texto, VarType::Text, M({
             const std::string c = Trim(T(a, 0)) == "6" ? "9" : T(a, 0);
             return Variant(
                 p.GetDescPeloCodigo("select BDDESCINDDEC from QRH_BASE_TINDDECISAO where BDCODINDDEC = ", c));
         })},
        {"GetDescOrgaoResp", TChave::Texto, VarType::Text,
         M(return Variant(p.GetDescPeloCodigo("select BDDESCRICAO from TORGAO_RESP_ESOCIAL where BDCODORESP = ",
                                              T(a, 0)));)},
        {"GetDescTipoAutoria", TChave::Texto, VarType::Text,
         M(return Variant(p.GetDescPeloCodigo("select BDDESCAUTORIA from QRH_BASE_TTIPOAUTORIA where BDCODAUTORIA = ",
                                              T(a, 0)));)},
        {"GetDescTipoProcesso", TChave::Texto, VarType::Text,
         M(return Variant(p.GetDescPeloCodigo(
             "select BDDESCTIPOPROCESSO from QRH_BASE_TIPOPROCESSO where BDTIPOPROCESSO = ", T(a, 0)));)},
        {"ValidaCodTipoProcesso", TChave::Texto, VarType::Text, M({
             if (!Chave(T(a, 0)))
                 return Variant("0");
             const Variant v = Primeiro("select BDTIPOPROCESSO from QRH_BASE_TIPOPROCESSO where BDTIPOPROCESSO = ?",
                                        {Variant(Int(T(a, 0)))});
             return Variant(v.IsNull() ? Trim(T(a, 0)) : std::string("0"));
         })},
        {"GetNomColIDCat", TChave::Texto, VarType::Text, M({
             if (!Chave(T(a, 0)) || !Chave(T(a, 1)))
                 return Variant("");
             const int col = Codigo("select BDCODCOL from QRH_EMP_TCAT where BDCODEMP = ? and BDIDCATZUBRA = ?",
                                    {Variant(Int(T(a, 0))), Variant(Int(T(a, 1)))});
             return Variant(col > 0 ? NomCol(T(a, 0), std::to_string(col), "") : std::string());
         })},
        {"GetPlanoCC", TChave::Texto, VarType::Integer, M({
             if (Int(T(a, 0)) <= 0)
                 return Variant(0);
             return Variant(Codigo("select first 1 BDCODCENTROS from VW_TEMPRESAS_REF where BDCODEMP = ?",
                                   {Variant(Int(T(a, 0)))}));
         })},
        // --- not cached
        {"GetNomCol", TChave::Nenhuma, VarType::Null, M(return Variant(NomCol(T(a, 0), T(a, 1), T(a, 2)));)},
        {"GetNomColSemID", TChave::Nenhuma, VarType::Null, M(return Variant(NomCol(T(a, 0), T(a, 1), ""));)},
        {"GetCodMandCIPA", TChave::Nenhuma, VarType::Null, M({
             const auto d = Data(T(a, 2));
             if (!d || !Chave(T(a, 0)) || !Chave(T(a, 1)))
                 return Variant(0);
             return Variant(Codigo("select BDCODCIPA from QRH_EMP_TMANDCIPA where BDCODEMP = ? and BDCODCOL = ? and "
                                   "BDINICIPA = ?",
                                   {Variant(Int(T(a, 0))), Variant(Int(T(a, 1))), Variant(*d)}));
         })},
        {"NovoCodLancCAT", TChave::Nenhuma, VarType::Null, M({
             const std::string chave = Trim(T(a, 2));
             if (!Chave(T(a, 0)) || !Chave(T(a, 1)) || !(chave.empty() || chave == "0"))
                 return Variant("1");
             return Variant(CodigoTexto("select coalesce(max(BDCHAVE) + 1, 1) from QRH_EMP_TCAT where BDCODEMP = ? and "
                                        "BDCODCOL = ?",
                                        {Variant(Int(T(a, 0))), Variant(Int(T(a, 1)))}));
         })},
        {"GetMatriculaAdmPre", TChave::Nenhuma, VarType::Null, M({
             std::string r = T(a, 4);
             if (!Trim(r).empty())
                 return Variant(r);
             if (Chave(T(a, 5)) && Chave(T(a, 6))) {
                 const std::vector<Variant> k{Variant(Int(T(a, 5))), Variant(Int(T(a, 6)))};
                 const TQueryResult q = ConexaoAtual()->Query(
                     "select BDMATRICULA from QRH_EMP_TCOL_ADMPREL where BDCODEMP = ? and BDIDZUBRA = ?", k);
                 r = !q.rows.empty() ? (q.rows[0][0].IsNull() ? "" : q.rows[0][0].AsString())
                                     : Texto("select case when trim(coalesce(BDMATRICULASEMVINC, '')) <> '' then "
                                             "BDMATRICULASEMVINC else BDMATRICULA end from QRH_EMP_TCOLCON where "
                                             "BDCODEMP = ? and BDADMPRELIDZUBRA = ?",
                                             k);
             }
             if (!Trim(r).empty())
                 return Variant(Trim(r));
             // a new number: the prefix of the class, the CPF's digits and the next number of the generator
             const int classe = p.GetCodClasseGeral(T(a, 0), T(a, 1));
             const int64_t gerador = ConexaoAtual()->GenId("GEN_TCOLCON_MATRICULA");
             std::string cpf;
             for (char c : T(a, 3))
                 if (std::isdigit(static_cast<unsigned char>(c)))
                     cpf += c;
             const char *prefixo = classe == 2 || classe == 3 ? "CON" : Int(T(a, 2)) == 901 ? "ESTAG" : "COL";
             return Variant(prefixo + cpf + StrZero(gerador, 10));
         })},
        {"GetCodigoSupervisorEstagio", TChave::Nenhuma, VarType::Null, M({
             std::string digitos;
             for (char c : T(a, 1))
                 if (std::isdigit(static_cast<unsigned char>(c)))
                     digitos += c;
             if (digitos.empty())
                 return Variant(0);
             return Variant(Codigo("select first 1 BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCPFCOL = ? "
                                   "order by BDDATAADMCOL desc",
                                   {Variant(Int(T(a, 0))), Variant(T(a, 1))}));
         })},
        {"GetDataVaziaPlanilhaLanc", TChave::Nenhuma, VarType::Null, M({
             Variant r = DataDaLinha(T(a, 2));
             const std::string col = Trim(T(a, 1)), zubra = Trim(T(a, 3));
             if (r.Type() != VarType::Date || (col.empty() && zubra.empty()))
                 return r;
             // the employee of the code, else of the web-HR identifier: each by its own index (an "or" of the
             // two read every contract of the company for each launch)
             const Variant adm =
                 Int(col) > 0 ? Primeiro("select BDDATAADMCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                                         {Variant(Int(T(a, 0))), Variant(Int(col))})
                              : Primeiro("select first 1 BDDATAADMCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and "
                                         "BDIDZUBRA = ?",
                                         {Variant(Int(T(a, 0))), Variant(zubra.empty() ? -1 : Int(zubra))});
             // a line of the month of the admission takes the admission date
             if (!adm.IsNull() && adm.AsDateTime().Referencia() == r.AsDateTime().Referencia())
                 r = Variant(adm.AsDateTime());
             return r;
         })},
        {"GetDataVaziaPlanilhaLancInter", TChave::Nenhuma, VarType::Null, M({
             Variant r = DataDaLinha(T(a, 3));
             if (r.Type() != VarType::Date || Int(T(a, 1)) <= 0 || Int(T(a, 2)) <= 0)
                 return r;
             const TQueryResult c = ConexaoAtual()->Query(
                 "select first 1 BDDATAINISERVTI, BDDATAFIMSERVTI from QRH_EMP_TINTERMITENTE where BDCODEMP = ? and "
                 "BDCODCOL = ? and BDIDZUBRA = ?",
                 {Variant(Int(T(a, 0))), Variant(Int(T(a, 1))), Variant(Int(T(a, 2)))});
             if (c.rows.empty() || r.AsDateTime().IsNull())
                 return r;
             // the date stays inside the convocation
             if (!c.rows[0][0].IsNull() && r.AsDateTime() < c.rows[0][0].AsDateTime())
                 r = Variant(c.rows[0][0].AsDateTime());
             if (!c.rows[0][1].IsNull() && r.AsDateTime() > c.rows[0][1].AsDateTime())
                 r = Variant(c.rows[0][1].AsDateTime());
             return r;
         })},
        {"GetContratoIntermitente", TChave::Nenhuma, VarType::Null, M({
             const Variant d = DataDaLinha(T(a, 2));
             if (d.Type() != VarType::Date || Trim(T(a, 1)).empty())
                 return Variant("0");
             return Variant(CodigoTexto("select first 1 BDCODCONTTI from QRH_EMP_TINTERMITENTE where BDCODEMP = ? and "
                                        "BDCODCOL = ? and BDDATAINISERVTI >= ? order by BDDATAFIMSERVTI desc",
                                        {Variant(Int(T(a, 0))), Variant(Int(T(a, 1))), Variant(d.AsDateTime())}));
         })},
        {"GetConverteDatasAlternadas", TChave::Nenhuma, VarType::Null, M({
             const std::string json =
                 Texto("select BDJSONVALUE from QRH_ZUBRA_TREGISTRO where BDCODARQ = ? and BDCODREG = ?",
                       {Variant(Int(T(a, 0))), Variant(Int(T(a, 1)))});
             const size_t p0 = json.find("\"datasAlternadas\"");
             if (p0 == std::string::npos)
                 return Variant("");
             const size_t ini = json.find('[', p0), fim = json.find(']', p0);
             if (ini == std::string::npos || fim == std::string::npos || fim < ini)
                 return Variant("");
             std::string t = json.substr(ini, fim - ini + 1);
             t = StringReplace(t, "\\/", "/");
             std::string r;
             for (char c : t)
                 if (c != '[' && c != ']' && c != '"' && c != ' ')
                     r += c == ',' ? ';' : c;
             return Variant(r);
         })},
        {"GetDescValorBooleano", TChave::Nenhuma, VarType::Null,
         M(return Variant(Trim(T(a, 0)) == "1" ? "TRUE" : "FALSE");)},
        {"GetDescValorBooleanoCAT", TChave::Nenhuma, VarType::Null,
         M(return Variant(Trim(T(a, 0)) == "1" ? "FALSE" : "TRUE");)},
        {"GetHoraVazia", TChave::Nenhuma, VarType::Null,
         M(return Variant(!T(a, 0).empty() && T(a, 0) != "00:00" ? T(a, 0) : std::string("00:00:00"));)},
        {"GetPercAdiantamento", TChave::Nenhuma, VarType::Null, M(return Variant(Trim(T(a, 0)) == "1" ? "0" : "40");)},
        {"GetPercRAT", TChave::Nenhuma, VarType::Null, M({
             const int v = Trim(T(a, 0)).empty() ? -1 : a[0].AsInteger();
             return Variant(v == 2 || v == 6 ? "12" : v == 3 || v == 7 ? "9" : v == 4 || v == 8 ? "6" : "0");
         })},
        {"GetPercentualComissao", TChave::Nenhuma, VarType::Null, M({
             const Currency c = Dinheiro(T(a, 0));
             if (!(c > Currency()))
                 return Variant("");
             return Variant(StringReplace(c.ToString(2), ".", ",") + "% comissão");
         })},
        {"GetConvProporcAd13", TChave::Texto, VarType::Integer, M({
             const int v = Int(T(a, 0));
             return Variant(v == 1 ? 1 : v == 3 ? 2 : 0);
         })},
        {"GetConvNacionalidade", TChave::Texto, VarType::Integer, M({
             static const int tabela[] = {30, 30, 12, 27, 45,  172, 227, 4,  23, 181,
                                          39, 72, 73, 83, 208, 113, 116, 46, 55, 178};
             int64_t v = -1;
             if (!TextToInt64(Trim(T(a, 0)), v) || v < 0 || v > 19)
                 return Variant(22);
             return Variant(tabela[v]);
         })},
        {"GetCampoTeste", TChave::Nenhuma, VarType::Null, M(return Variant(T(a, 0));)},
        {"GetQdeDiasIndenizados", TChave::Nenhuma, VarType::Null, M({
             // The notice days of the motive's initiative: the employer's notice follows the years of
             // service (Lei 12.506/2011); any other is 30 days. Less the days of the notice worked.
             const TDateTime notificacao = DataEstrita(T(a, 2));
             const int iniciativa =
                 Codigo("select BDINIPRES from QRH_BASE_TPREPRESC where BDCODPRES = ?", {Variant(Int(T(a, 5)))});
             int dias = 30;
             const Variant adm =
                 Primeiro("select BDDATAADMCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                          {Variant(Int(T(a, 0))), Variant(Int(T(a, 1)))});
             if (iniciativa != 0 && !adm.IsNull())
                 dias = DiasAvisoPrevioLei12506(adm.AsDateTime(), notificacao);
             return Variant(dias - TParserZUBRA::GetQdeDiasPeriodo(T(a, 3), T(a, 4)));
         })},
        // --- descriptions of the registers (text key)
        {"GetDescMotRescisao", TChave::Texto, VarType::Text,
         M(return Variant(
                      p.GetDescPeloCodigo("select BDDESCPRES from QRH_BASE_TPREPRESC where BDCODPRES = ", T(a, 0)));)},
        {"GetDescMotSituacao", TChave::Texto, VarType::Text,
         M(return Variant(p.GetDescPeloCodigo("select BDDESCSIT from QRH_BASE_TPREPSIT where BDCODSIT = ", T(a, 0)));)},
        {"GetDescSitAfastamento", TChave::Texto, VarType::Text,
         M(return Variant(p.GetDescPeloCodigo("select BDDESCSIT from QRH_BASE_TPREPSIT where BDCODSIT = ", T(a, 0)));)},
        {"GetDescSindTrab", TChave::Texto, VarType::Text,
         M(return Variant(p.GetDescPeloCodigo("select BDDESCSINTRAB from QRH_BASE_TSINDTRAB where BDCODSINTRAB = ",
                                              T(a, 0)));)},
        {"GetDescVerba", TChave::Texto, VarType::Text,
         M(return Variant(p.GetDescPeloCodigo("select BDDESCVER from QRH_BASE_TVERBAS where BDCODVER = ", T(a, 0)));)},
        {"GetDescCentroCusto", TChave::Texto, VarType::Text, M({
             if (Int(T(a, 0)) <= 0 || Int(T(a, 1)) <= 0)
                 return Variant("");
             const int plano = Codigo("select first 1 BDCODCENTROS from VW_TEMPRESAS_REF where BDCODEMP = ?",
                                      {Variant(Int(T(a, 1)))});
             return Variant(Texto("select BDNOMCTA from CENTROS_TPCC where BDCODTPCC = ? and BDCODCENTRO = ?",
                                  {Variant(Int(T(a, 0))), Variant(plano)}));
         })},
        {"GetDescPlanoCC", TChave::Texto, VarType::Text, M({
             const int plano = Int(T(a, 0)) <= 0 ? 0
                                                 : Codigo("select first 1 BDCODCENTROS from VW_TEMPRESAS_REF where "
                                                          "BDCODEMP = ?",
                                                          {Variant(Int(T(a, 0)))});
             if (plano <= 0)
                 return Variant("");
             return Variant(Texto("select BDNOME from TCENTROS where BDCODCENTRO = ?", {Variant(plano)}));
         })},
        {"GetDescQuadroHorario", TChave::Texto, VarType::Text, M({
             if (Int(T(a, 1)) <= 0)
                 return Variant("");
             const int plano =
                 Codigo("select BDCODPQUA from VW_QRHF_BASE_TEMPVINC where BDCODEMP = ?", {Variant(Int(T(a, 0)))});
             return Variant(Texto("select BDDESCQH from QRH_BASE_TQH where BDCODPQUA = ? and BDCODQH = ?",
                                  {Variant(plano), Variant(Int(T(a, 1)))}));
         })},
        {"GetDescFuncao", TChave::Texto, VarType::Text, M({
             if (!Chave(T(a, 0)) || !Chave(T(a, 1)))
                 return Variant("");
             return Variant(Texto("select F.BDDESCTFUC from VW_QRH_BASE_TEMPVINC EV, QRH_FUNCOES_TFUC F where "
                                  "(EV.BDCODEMP = ?) and (F.BDCODTFUC = ?) and (F.BDCODPLAFUC = EV.BDCODPLAFUC)",
                                  {Variant(Int(T(a, 0))), Variant(Int(T(a, 1)))}));
         })},
        {"GetCodFuncao", TChave::Texto, VarType::Integer, M({
             if (!Chave(T(a, 0)) || !Chave(T(a, 1)))
                 return Variant(0);
             return Variant(Codigo("select F.BDCODTFUC from VW_QRH_BASE_TEMPVINC EV, QRH_FUNCOES_TFUC F where "
                                   "(EV.BDCODEMP = ?) and (F.BDCODTFUC = ?) and (F.BDCODPLAFUC = EV.BDCODPLAFUC)",
                                   {Variant(Int(T(a, 0))), Variant(Int(T(a, 1)))}));
         })},
        {"GetPlanoSaudeEmpresa", TChave::Texto, VarType::Integer, M({
             if (Int(T(a, 0)) <= 0)
                 return Variant(0);
             return Variant(Codigo("select BDCODPLACONVSAU from VW_QRHF_BASE_TEMPVINC where BDCODEMP = ?",
                                   {Variant(Int(T(a, 0)))}));
         })},
        {"GetParteCorpoCAT", TChave::Texto, VarType::Integer, M({
             const std::string col = T(a, 1);
             return Variant(OrdemCAT("QRH_EMP_TCAT_AGCAUSADOR", "BDIDAGCZUBRA", T(a, 0), T(a, 2), T(a, 3), &col));
         })},
        {"GetDescClasse_JSONColab", TChave::Nenhuma, VarType::Null,
         M(return Variant(p.GetDescPeloCodigo("select first 1 BDDESCCLA from QRH_BASE_TCLASSE where BDCODCLA = ",
                                              T(a, 0)));)},
        {"GetDescTipoContrato", TChave::Texto, VarType::Text,
         M(return Variant(p.GetDescPeloCodigo(
             "select BDDESCRICAO from QRH_TIPO_CONTRATO_EXP where BDCODTIPOCONTRATO = ", T(a, 0)));)},
        {"GetIndicativoNoturnoNovo", TChave::Nenhuma, VarType::Null, M({
             // 1 when the schedule has a shift that starts at 22:00 or later (night work), else 2
             const int plano =
                 Codigo("select BDCODPQUA from VW_QRHF_BASE_TEMPVINC where BDCODEMP = ?", {Variant(Int(T(a, 0)))});
             const int quadro = Int(T(a, 1));
             if (plano < 1 || quadro < 1)
                 return Variant(2);
             const TQueryResult r = ConexaoAtual()->Query(
                 "select first 1 Q.BDCODPQUA from QRH_BASE_TQH Q join QRH_BASE_TQH_DIAS QD on (QD.BDCODPQUA = "
                 "Q.BDCODPQUA and QD.BDCODQH = Q.BDCODQH) join QRH_BASE_TQH_HORAS QH on (QH.BDCODQHH = QD.BDCODQHH) "
                 "where QH.BDQHHSENT >= '22:00:00' and Q.BDCODPQUA = ? and Q.BDCODQH = ?",
                 {Variant(plano), Variant(quadro)});
             return Variant(r.rows.empty() ? 2 : 1);
         })},
        {"GetDescMotivoContrato", TChave::Texto, VarType::Text,
         M(return Variant(Trim(T(a, 0)) == "1" ? "Acréscimo extraordinário de serviços"
                                               : "Necessidade transitório de substituição de seu pessoal regular");)},
        {"GetDescRegJorTrabalho", TChave::Texto, VarType::Text, M({
             const int v = Int(T(a, 0));
             return Variant(v == 1   ? "Submetidos a horário de trabalho (Cap. II da CLT)"
                            : v == 2 ? "Atividade externa especificada no Inciso I do Art. 62 da CLT"
                            : v == 3 ? "Funções especificadas no Inciso II do Art. 62 da CLT"
                                     : "");
         })},
        {"GetDescTipoAumento", TChave::Texto, VarType::Text,
         M(return Variant(Int(T(a, 0)) > 0 ? "Novo Salário" : "Acrescentar");)},
        {"GetCodMotivoAumento", TChave::Texto, VarType::Text, M({
             // the first 50 characters (not bytes: an accented letter is two)
             std::string desc = Trim(T(a, 0));
             for (size_t i = 0, n = 0; i < desc.size(); ++i)
                 if ((static_cast<unsigned char>(desc[i]) & 0xC0) != 0x80 && n++ == 50) {
                     desc.resize(i);
                     break;
                 }
             if (desc.empty())
                 return Variant(0);
             auto busca = [&] {
                 return Codigo("select first 1 BDCODMAS from QRH_BASE_TMOTAUMSAL where upper(BDDESCMAS) = upper(?)",
                               {Variant(desc)});
             };
             int c = busca();
             if (c >= 1)
                 return Variant(c);
             // A raise motive the web HR knows and this system does not is registered on the way, before
             // the import is confirmed: in a short transaction of its own (look-up, insert and read back
             // together), unless the caller runs one (a formula tried out, rolled back).
             TConexao &con = *ConexaoAtual();
             const bool propria = !con.InTransaction();
             if (propria)
                 con.StartTransaction();
             try {
                 c = busca();
                 if (c < 1) {
                     con.Execute("insert into QRH_BASE_TMOTAUMSAL (BDCODMAS, BDDESCMAS) values ((select "
                                 "coalesce(max(BDCODMAS), 0) + 1 from QRH_BASE_TMOTAUMSAL), ?)",
                                 {Variant(desc)});
                     c = busca();
                 }
                 if (propria)
                     con.Commit();
             } catch (...) {
                 if (propria && con.InTransaction())
                     con.Rollback();
                 throw;
             }
             return Variant(c);
         })},
    };
    return nomes;
}

#undef M

} // namespace folha::vocabulario_zubra
