#include "import/webhr/uImportacaoZUBRA.h"

#include "import/webhr/uCadastrosZubra.h"
#include "import/webhr/uParserZubra.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uImportacao_Padrao_MGR.h"
#include "platform/ombrel/uQRH_BASE_TTIPOMOVMGR.h"

#include <algorithm>
#include <map>

namespace folha {

namespace {
const char *const kValorDoRegistro = "XXXXXXXXXX";

bool ContemSemCaixa(const std::vector<std::string> &lista, const std::string &nome) {
    return std::any_of(lista.begin(), lista.end(), [&](const std::string &x) { return SameText(x, nome); });
}

//! A number of the line with a decimal comma ("1,5"); 0 when it is not one.
double GetStrToFloat(const std::string &texto) {
    double v = 0;
    return TextToDouble(Trim(StringReplace(texto, ",", ".")), v) ? v : 0.0;
}

int GetStrToInt(const std::string &texto) {
    int64_t v = 0;
    return TextToInt64(Trim(texto), v) ? static_cast<int>(v) : 0;
}

bool TipoInteiro(VarType t) { return t == VarType::Integer || t == VarType::Boolean; }
bool TipoNumero(VarType t) { return t == VarType::Real || t == VarType::Money; }
} // namespace

TImportacaoZUBRA::TImportacaoZUBRA(TComponent *prOwner, TListaClassesZubra *prLista,
                                   TInconsistencias_JOV *prInconsistencias, bool prJSONImportacaoColab, bool prColBase,
                                   std::string prClassName)
    : TComponent(prOwner), FJSONImportacaoColab(prJSONImportacaoColab), FColBase(prColBase),
      FInconsistencias(prInconsistencias), FClassName(std::move(prClassName)) {
    FDAOCategoria = TQRH_ESOCIAL_TCATEGORIAMGR::CreateMgr(this);
    FDAOPais = TPaisMGR::CreateMgr(this);
    FDAOCidade = TCidadeMGR::CreateMgr(this);
    FDAOTipoMov = TQRH_BASE_TTIPOMOVMGR::CreateMgr(this, true);
    if (prLista)
        prLista->emplace_back(FClassName, this);
}

TImportacaoZUBRA::~TImportacaoZUBRA() = default;

void TImportacaoZUBRA::Monta() {
    CarregaLayout();
    AddCampo("bdcodReg", TTipoCampoZubra::ttcInteger, 0, 0, false, kValorDoRegistro);
    AddCampo("bdCODARQ", TTipoCampoZubra::ttcInteger, 0, 0, false, kValorDoRegistro);
    AddCampo("bdZUBRAIMP", TTipoCampoZubra::ttcInteger, 0, 0, false, "0");
    CriaDao();
    CarregaEstruturaDao();
}

// --- the layout ----------------------------------------------------------------------------------------

std::string TImportacaoZUBRA::GetCastCampo(TTipoCampoZubra prCampoSql, int prQTd, int prDec) {
    switch (prCampoSql) {
    case TTipoCampoZubra::ttcDefault:
        return "";
    case TTipoCampoZubra::ttcInteger:
        return "cast(null as integer) ";
    case TTipoCampoZubra::ttcNumeric:
        if (prQTd <= 0 && prDec <= 0)
            throw EDadosInvalidos("Tipo de campo ttcNumeric sem quantidade de casas e decimais informados");
        return "cast(null as numeric(" + std::to_string(prQTd) + "," + std::to_string(prDec) + ")) ";
    case TTipoCampoZubra::ttcString:
        if (prQTd <= 0)
            throw EDadosInvalidos("Tipo de campo ttcString sem o tamanho informado");
        // A UTF-8 varchar holds at most 8191 characters: a longer field (the whole record line) is kept
        // at that size, which any record line fits.
        return "cast(null as varchar(" + std::to_string(std::min(prQTd, 8191)) + ")) ";
    case TTipoCampoZubra::ttcDate:
        return "cast(null as date) ";
    case TTipoCampoZubra::ttcBlobImage:
        return "cast(null as blob sub_type 0 segment size 80) ";
    case TTipoCampoZubra::ttcHoras_HH_MM:
        return "cast(null as time)";
    }
    return "";
}

void TImportacaoZUBRA::AddCampo(const std::string &prCampo, TTipoCampoZubra prCampoSql, int prQTd, int prDec,
                                bool prLayout, const std::string &prFormula, bool prFK, bool prImagem) {
    TCampoLayoutZUBRA c;
    c.FFormula = prFormula;
    c.FCampo = prCampo;
    c.FImagem = prImagem;
    c.FTipoCampo = prCampoSql;
    c.FCampoSql =
        prCampoSql == TTipoCampoZubra::ttcDefault ? prCampo : GetCastCampo(prCampoSql, prQTd, prDec) + " " + prCampo;
    if (prLayout) {
        c.FPos = FContaLayout++;
        FArrayLayout.push_back(std::move(c));
    } else {
        c.FPos = -1;
        FArrayCamposAux.push_back(std::move(c));
    }
    if (prFK)
        FListaCamposFK.push_back(prCampo);
}

void TImportacaoZUBRA::LimpaLayout() {
    FContaLayout = 0;
    FArrayLayout.clear();
    FArrayCamposAux.clear();
}

void TImportacaoZUBRA::AddCampoAux(const TCampoLayoutZUBRA &, std::string &) {}

std::string TImportacaoZUBRA::GetSqlVirtualDados() {
    std::string campos;
    const auto junta = [&](const TCampoLayoutZUBRA &c) {
        const std::string entrada = Trim(c.FCampoSql).empty() ? c.FCampo : c.FCampoSql;
        if (!Trim(entrada).empty())
            campos += (campos.empty() ? "" : ", ") + entrada;
        AddCampoAux(c, campos);
    };
    for (const TCampoLayoutZUBRA &c : FArrayLayout)
        junta(c);
    for (const TCampoLayoutZUBRA &c : FArrayCamposAux)
        junta(c);
    if (campos.empty())
        campos = "*";
    return "select first 0 " + campos + " from " + (FDaoPrincipal ? FDaoPrincipal->TableName() : std::string());
}

void TImportacaoZUBRA::CarregaEstruturaDao() {
    if (FDaoPrincipal)
        FDaoPrincipal->CommandText(GetSqlVirtualDados(), TExecuteAs::eaNone, false);
}

// --- the sets ----------------------------------------------------------------------------------------------

void TImportacaoZUBRA::pConfiguraDAOFactory(TDAOImportacaoZubra *prDaoFactory, const std::string &prCampoAux,
                                            const std::string &prCampoAux2) {
    SetTipoAgregacaoTreeView(prDaoFactory, TTipoAgreg_TreeView::taExtended);
    std::string extras = prCampoAux;
    if (!Trim(prCampoAux).empty())
        extras = ",cast(null as integer) BDORDEMIMP,cast(null as varchar(1000)) BDAUTO" + prCampoAux +
                 " , cast(null as integer) BDVALUE" + prCampoAux;
    if (!Trim(prCampoAux2).empty())
        extras +=
            ",cast(null as varchar(1000)) BDAUTO" + prCampoAux2 + " , cast(null as integer) BDVALUE" + prCampoAux2;
    extras += ", cast(null as integer) bdCODARQ, cast(null as integer) bdcodReg, cast(0 as integer) bdZUBRAIMP";
    prDaoFactory->CarregaEstruturaImportacao(extras);
}

void TImportacaoZUBRA::AddAggregateDAO(TDAOFactory *prMestre, TDAOFactory *prDetalhe) {
    FAgregados[prMestre].push_back(prDetalhe);
}

const std::vector<TDAOFactory *> &TImportacaoZUBRA::Agregados(TDAOFactory *prDao) const {
    static const std::vector<TDAOFactory *> nenhum;
    const auto it = FAgregados.find(prDao);
    return it == FAgregados.end() ? nenhum : it->second;
}

void TImportacaoZUBRA::ConfiguraNodos(TImportacao_Padrao_MGR &prMgr) {
    const std::function<void(TDAOFactory *)> liga = [&](TDAOFactory *d) {
        TNodoImportacao &n = prMgr.Nodo(d);
        n.FAgregados.clear();
        for (TDAOFactory *a : Agregados(d)) {
            n.AddAggregateDAO(a);
            prMgr.Nodo(a).FTipoAgregacao = static_cast<int>(FTipoAgregacao[a]);
            liga(a);
        }
    };
    if (FDaoPrincipal)
        liga(FDaoPrincipal);
}

void TImportacaoZUBRA::SetDaoAggregatesExtend(TDAOFactory *prDao) {
    for (TDAOFactory *a : Agregados(prDao)) {
        const TTipoAgreg_TreeView tipo =
            FTipoAgregacao.count(a) ? FTipoAgregacao[a] : TTipoAgreg_TreeView::taNaoSeAplica;
        if (tipo == TTipoAgreg_TreeView::taExtended)
            setDadosDao(a, 0);
        else if (tipo == TTipoAgreg_TreeView::taItem) {
            const int n = getQtdQuantidaItensRegistro(FDaoPrincipal);
            for (int i = 1; i <= n; ++i)
                setDadosDao(a, i);
        }
        SetDaoAggregatesExtend(a);
    }
}

void TImportacaoZUBRA::setDadosDao(TDAOFactory *prDao, int prItem) {
    BeforeSetInformationToDAO(prDao);
    if (prDao->State() == TDataSetState::dsBrowse)
        prDao->Append();
    for (int i = 0; i < prDao->FieldCount(); ++i) {
        const std::string c = prDao->FieldDef(i).name;
        if (AlteraCampoManualmente(c, prDao))
            continue;
        if (!GetCampoOk(c))
            continue;
        if (FDaoPrincipal->FindField(c) < 0)
            continue;
        if (ControlaCampoManualmente(prDao, c)) {
            setValorManualCampo(prDao, c, prItem, FDaoPrincipal->FieldByName(c));
            continue;
        }
        Variant v = FDaoPrincipal->FieldByName(c).Value();
        // A text of the record that the table keeps as a number (a document number, say) goes in as one:
        // the number it reads as, or nothing.
        const VarType alvo = prDao->FieldDef(i).type;
        if (v.Type() == VarType::Text && (TipoInteiro(alvo) || TipoNumero(alvo))) {
            const std::string t = Trim(v.AsString());
            double d = 0;
            v = t.empty() || !TextToDouble(StringReplace(t, ",", "."), d) ? Variant()
                : TipoInteiro(alvo)                                       ? Variant(static_cast<int>(d))
                                                                          : Variant(d);
        }
        if (ContemSemCaixa(FListaCamposFK, c) && (v.IsNull() || (v.Type() != VarType::Text && v.AsInteger() == 0)))
            prDao->Fields(i) = Variant();
        else
            prDao->Fields(i) = v;
    }
    // The generated code columns the writer fills.
    static const std::array<std::array<const char *, 3>, 3> gerados{
        {{"bdAUTOBDCODCOL", "bdvaluebdcodcol", "BDCODCOL"},
         {"bdAUTOBDCODDPN", "bdvaluebdcoddpn", "BDCODDPN"},
         {"bdAUTOBDCODIGO", "bdvaluebdcodigo", "BDCODIGO"}}};
    for (const auto &g : gerados)
        if (prDao->FindField(g[0]) >= 0) {
            if (prDao->FindField(g[1]) >= 0)
                prDao->FieldByName(g[1]) = Variant(0);
            auto *d = dynamic_cast<TDAOImportacaoZubra *>(FDaoPrincipal);
            prDao->FieldByName(g[0]) = Variant(d ? d->GetValueManualCampo(g[2], 0, nullptr) : std::string());
        }
    prDao->Post();
}

void TImportacaoZUBRA::RemoveRegistro(TDAOFactory *prDao, int prCodArq, int prCodReg) {
    if (prDao->State() != TDataSetState::dsBrowse)
        prDao->Cancel();
    if (prDao->FindField("BDCODARQ") >= 0 && prDao->FindField("BDCODREG") >= 0) {
        for (prDao->First(); !prDao->Eof();) {
            const TField a = prDao->FieldByName("BDCODARQ"), r = prDao->FieldByName("BDCODREG");
            if (!a.IsNull() && !r.IsNull() && a.AsInteger() == prCodArq && r.AsInteger() == prCodReg)
                prDao->Delete();
            else
                prDao->Next();
        }
    }
    for (TDAOFactory *a : Agregados(prDao))
        RemoveRegistro(a, prCodArq, prCodReg);
}

// --- hooks -------------------------------------------------------------------------------------------------

bool TImportacaoZUBRA::ControlaCampoManualmente(TDAOFactory *, const std::string &) { return false; }
int TImportacaoZUBRA::getQtdQuantidaItensRegistro(TDAOFactory *) { return 0; }
void TImportacaoZUBRA::setValorManualCampo(TDAOFactory *, const std::string &, int, TField) {}
bool TImportacaoZUBRA::AlteraCampoManualmente(const std::string &, TDAOFactory *) { return false; }
bool TImportacaoZUBRA::GetCampoOk(const std::string &prCampo) const { return FJSON || prCampo != "BDIDZUBRA"; }
void TImportacaoZUBRA::OnAfterAddLinha(const std::string &, const nlohmann::json *) {}
bool TImportacaoZUBRA::ValidaRegistro(const nlohmann::json *, const std::string &) { return true; }
void TImportacaoZUBRA::BeforeSetInformationToDAO(TDAOFactory *&) {}

// --- the records -------------------------------------------------------------------------------------------

std::vector<std::string> TImportacaoZUBRA::StrToArray(const std::string &prStr, char prSeparador, int prQtd) {
    std::vector<std::string> r;
    size_t ini = 0;
    for (;;) {
        const size_t p = prStr.find(prSeparador, ini);
        r.push_back(prStr.substr(ini, p == std::string::npos ? std::string::npos : p - ini));
        if (p == std::string::npos)
            break;
        ini = p + 1;
    }
    // Trailing line ends are not part of the last field.
    if (!r.empty())
        while (!r.back().empty() && (r.back().back() == '\r' || r.back().back() == '\n'))
            r.back().pop_back();
    if (prQtd > 0 && static_cast<int>(r.size()) > prQtd)
        r.resize(static_cast<size_t>(prQtd));
    while (r.size() < 2)
        r.emplace_back();
    return r;
}

std::string TImportacaoZUBRA::GetTrataCamposFormula(const std::string &prFormula, std::vector<std::string> &prLinha,
                                                    int prCodArq, int prCodReg, int prTipoImportacao) const {
    std::string f = StringReplace(prFormula, "BDCODARQ_TEMP", std::to_string(prCodArq));
    f = StringReplace(f, "BDCODREG_TEMP", std::to_string(prCodReg));
    f = StringReplace(f, "BDCODTIPOIMPORTACAO", std::to_string(prTipoImportacao));
    for (size_t i = 0; i < FArrayLayout.size(); ++i) {
        const TCampoLayoutZUBRA &c = FArrayLayout[i];
        if (c.FCampo.empty() || c.FPos < 0)
            continue;
        if (f.find('<') == std::string::npos)
            break; // nothing left to put in place
        // A position beyond the end of a short line is absent: an empty text.
        std::string ausente;
        std::string &valor =
            static_cast<size_t>(c.FPos) < prLinha.size() ? prLinha[static_cast<size_t>(c.FPos)] : ausente;
        valor = StringReplace(valor, "§", ";");
        f = StringReplace(f, "QuotedStr(<" + c.FCampo + ">)", QuotedStr(valor));
        f = StringReplace(f, "<" + c.FCampo + ">", valor);
    }
    for (const TCampoLayoutZUBRA &c : FArrayCamposAux)
        if (!c.FCampo.empty() && f.find(c.FCampo) != std::string::npos)
            f = StringReplace(f, "QuotedStr(<" + c.FCampo + ">)", QuotedStr(c.FFormula));
    // An argument the layout left without a column is an empty text.
    return StringReplace(f, "QuotedStr(<>)", "''");
}

Variant TImportacaoZUBRA::GetValueCampo(const TCampoLayoutZUBRA &prCampo, std::vector<std::string> &prLinha,
                                        const std::string &prStr, int prCodArq, int prCodReg, int prTipoImportacao,
                                        int prArqExp) {
    const int idx = FDaoPrincipal->FindField(prCampo.FCampo);
    const VarType tipo = idx >= 0 ? FDaoPrincipal->FieldDef(idx).type : VarType::Text;
    Variant v = tipo == VarType::Date ? Variant(TDateTime()) : Variant();
    const std::string formula = Trim(prCampo.FFormula);
    if (formula == kValorDoRegistro) {
        const std::string n = UpperCase(prCampo.FCampo);
        if (n == "BDCODARQ")
            v = Variant(prCodArq);
        else if (n == "BDCODREG")
            v = Variant(prCodReg);
        else if (n == "BDTIPOIMPORTACAO")
            v = Variant(prTipoImportacao);
        else if (n == "BDLINHA")
            v = Variant(prStr);
        else if (n == "BDCODARQEXP")
            v = Variant(prArqExp);
    } else if (!formula.empty()) {
        if (!FParser)
            throw EInternalError(ClassName() + ": sem interpretador de fórmulas");
        const std::string texto =
            GetTrataCamposFormula(prCampo.FFormula, prLinha, prCodArq, prCodReg, prTipoImportacao);
        v = FParser->Execute(texto, 0, std::to_string(FParser->RefEmUso()), "", "", 0, "", nullptr);
        if (prCampo.FTipoCampo == TTipoCampoZubra::ttcNumeric)
            v = Variant(GetStrToFloat(StringReplace(v.AsString(), ".", ",")));
        else if (prCampo.FTipoCampo == TTipoCampoZubra::ttcBlobImage && v.Type() != VarType::Text)
            v = Variant(); // no photograph (the look-up's 0): the image stays empty, not the bytes "0"
        else if (v.Type() == VarType::Text) {
            // A text answer takes the column's kind as the line's own text would.
            const std::string t = v.AsString();
            if (TipoInteiro(tipo))
                v = Trim(t).empty() ? Variant() : Variant(GetStrToInt(t));
            else if (TipoNumero(tipo))
                v = Trim(t).empty() ? Variant() : Variant(GetStrToFloat(StringReplace(t, ".", ",")));
            else if (tipo == VarType::Date)
                v = Trim(t).empty() ? Variant() : TParserZUBRA::GetDataVazia(Trim(t));
        }
    } else if (prCampo.FPos >= 0 && static_cast<size_t>(prCampo.FPos) < prLinha.size()) {
        const std::string &t = prLinha[static_cast<size_t>(prCampo.FPos)];
        const bool vazio = Trim(t).empty();
        if (prCampo.FTipoCampo == TTipoCampoZubra::ttcHoras_HH_MM) {
            // "HH:MM" of the text (seconds dropped); the time column holds it as a fraction of the day.
            if (Trim(StringReplace(t, ":", "")).empty())
                return Variant();
            const std::string hm = t.substr(0, 5);
            const int h = GetStrToInt(hm.substr(0, 2)), m = hm.size() > 3 ? GetStrToInt(hm.substr(3, 2)) : 0;
            return tipo == VarType::Date ? Variant(TDateTime((h * 60 + m) / 1440.0)) : Variant(hm);
        }
        if (tipo == VarType::Date) {
            if (!vazio) {
                const Variant d = TParserZUBRA::GetDataVazia(Trim(t));
                v = d;
            }
        } else if (TipoInteiro(tipo)) {
            if (!vazio)
                v = Variant(GetStrToInt(t));
        } else if (TipoNumero(tipo)) {
            if (!vazio)
                v = Variant(GetStrToFloat(StringReplace(t, ".", ",")));
        } else
            v = Variant(t);
    }
    if (tipo == VarType::Integer && ContemSemCaixa(FListaCamposFK, prCampo.FCampo) && !v.IsNull() && v.AsInteger() == 0)
        v = Variant();
    else if (tipo == VarType::Date && !v.IsNull() &&
             ((v.Type() == VarType::Date && v.AsDateTime().IsNull()) ||
              ((v.Type() == VarType::Integer || v.Type() == VarType::Real) && v.AsFloat() == 0)))
        v = Variant();
    return v;
}

void TImportacaoZUBRA::SetCampoPrincipal(const TCampoLayoutZUBRA &prCampo, std::vector<std::string> &prLinha,
                                         const std::string &prStr, int prCodArq, int prCodReg, int prTipoImportacao,
                                         int prArqExp) {
    try {
        if (prCampo.FCampo == "BDISJSON")
            FDaoPrincipal->FieldByName("BDISJSON") = Variant(FJSON ? "TRUE" : "FALSE");
        else
            FDaoPrincipal->FieldByName(prCampo.FCampo) =
                GetValueCampo(prCampo, prLinha, prStr, prCodArq, prCodReg, prTipoImportacao, prArqExp);
    } catch (const EDadosInvalidos &) {
        throw;
    } catch (const std::exception &e) {
        // The clerk is told which field of the record the web HR has to correct.
        throw EDadosInvalidos("Campo " + prCampo.FCampo +
                              (prCampo.FPos >= 0 ? " (posição " + std::to_string(prCampo.FPos) + ")" : "") + ": " +
                              e.what());
    }
}

void TImportacaoZUBRA::AddLinha(const std::string &prStr, const std::string &prStringJSON, int prCodArq, int prCodReg,
                                int prTipoImportacao, int prArqExp) {
    std::unique_ptr<nlohmann::json> objeto;
    if (!prStringJSON.empty()) {
        nlohmann::json j = nlohmann::json::parse(prStringJSON, nullptr, false);
        if (!j.is_discarded() && j.is_object())
            objeto = std::make_unique<nlohmann::json>(std::move(j));
    }
    if (!ValidaRegistro(objeto.get(), prStr))
        return;
    bool postou = false;
    if (!prStr.empty()) {
        std::vector<std::string> linha = StrToArray(prStr, ';', GetQtdCampos());
        if (Trim(linha[1]).empty())
            return;
        try {
            for (size_t i = 0; i < FArrayLayout.size() && i < linha.size(); ++i) {
                linha[i] = StringReplace(linha[i], "§", ";");
                const TCampoLayoutZUBRA &c = FArrayLayout[i];
                if (c.FCampo.empty() || c.FPos < 0 || !GetCampoOk(c.FCampo))
                    continue;
                if (FDaoPrincipal->State() == TDataSetState::dsBrowse) {
                    FDaoPrincipal->Append();
                    for (const TCampoLayoutZUBRA &aux : FArrayCamposAux)
                        if (FDaoPrincipal->FindField(aux.FCampo) >= 0)
                            SetCampoPrincipal(aux, linha, prStr, prCodArq, prCodReg, prTipoImportacao, prArqExp);
                }
                SetCampoPrincipal(c, linha, prStr, prCodArq, prCodReg, prTipoImportacao, prArqExp);
            }
            if (FDaoPrincipal->State() != TDataSetState::dsBrowse) {
                SetCamposAuxiliaresDataSetPrincipal();
                FDaoPrincipal->Post();
                postou = true;
            }
        } catch (...) {
            // The half-made row must not take the next record's values.
            FDaoPrincipal->Cancel();
            throw;
        }
    }
    // A record that made no principal row makes no target rows: they would repeat the row before it
    // (or, on an empty set, be rows without a company and employee).
    if (postou) {
        try {
            SetDaoAggregatesExtend(FDaoPrincipal);
        } catch (...) {
            // A record whose rows could not all be made leaves none: no person half registered.
            RemoveRegistro(FDaoPrincipal, prCodArq, prCodReg);
            throw;
        }
    }
    if (ValidaRegistro(objeto.get(), prStr))
        OnAfterAddLinha(prStr, objeto.get());
}

// --- the registry of the record classes --------------------------------------------------------------------

namespace {
std::map<int, TFabricaClasseZubra> &Fabricas() {
    static std::map<int, TFabricaClasseZubra> f;
    return f;
}
std::map<int, TConversorJSONZubra> &Conversores() {
    static std::map<int, TConversorJSONZubra> c;
    return c;
}
} // namespace

bool RegistraClasseZubra(int prCodigo, TFabricaClasseZubra prFabrica) {
    Fabricas()[prCodigo] = std::move(prFabrica);
    return true;
}

const TFabricaClasseZubra *FabricaClasseZubra(int prCodigo) {
    const auto it = Fabricas().find(prCodigo);
    return it == Fabricas().end() || !it->second ? nullptr : &it->second;
}

bool RegistraConversorJSONZubra(int prCodigo, TConversorJSONZubra prConversor) {
    Conversores()[prCodigo] = std::move(prConversor);
    return true;
}

const TConversorJSONZubra *ConversorJSONZubra(int prCodigo) {
    const auto it = Conversores().find(prCodigo);
    return it == Conversores().end() || !it->second ? nullptr : &it->second;
}

} // namespace folha
