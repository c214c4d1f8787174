#include "reports/uCalcRel1_3Ferias.h"

#include "engine/uIntCalc.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/vacation/uVerbaFeDBMGR.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uQRH_BASE_TPREPVERBAS_RELMGR.h"
#include "platform/ombrel/uSelecaoContratos.h"

#include <algorithm>
#include <array>

namespace folha {

namespace {

//! A kind of one-third: its due and paid columns and the classification of its group and of its items.
struct Tipo1_3 {
    const char *devido, *pago, *grupo, *item;
};

constexpr std::array<Tipo1_3, 4> kTipos{{
    {"BDVAL1_3FER", "BDVAL1_3FERPAGO", "3.002.0", "3.002.0.0"},
    {"BDVAL1_3ABO", "BDVAL1_3ABOPAGO", "3.004.0", "3.004.0.0"},
    {"BDVAL1_3FERDOB", "BDVAL1_3FERDOBPAGO", "3.006.0", "3.006.0.0"},
    {"BDVAL1_3ABODOB", "BDVAL1_3ABODOBPAGO", "3.008.0", "3.008.0.0"},
}};

//! The item is a one-third of one of the four kinds.
bool DeUmTerco(const TVerbaCalc &v) {
    for (const Tipo1_3 &k : kTipos)
        if (v.ClaVer(k.grupo))
            return true;
    return false;
}

//! Holds the item at the stored one's amounts: no formula of it runs.
void Congela(TVerbaCalc &v, const TVerbaCalc &s) {
    v.wIgFormRefAux = v.wIgFormRef = v.wIgFormVal = true;
    v.wRefAuxiliarCalculada = v.wReferenciaCalculada = v.wValorCalculado = true;
    v.wRefAux = v.wRefAuxInt = s.wRefAux;
    v.wRef = v.wRefInt = s.wRef;
    v.wValor = s.wValor;
    v.wValorInt = s.wValorInt;
}

const char *const kChaveMestre = "BDCODEMP;BDCODCOL;BDINIPERAQUISFE";
const char *const kChaveDetalhe = "BDCODEMP;BDCODCOL;BDINIPERAQUISFE;BDCODFE;BDDATAPGTO";

bool Comeca(const std::string &s, const char *prefixo) { return s.rfind(prefixo, 0) == 0; }

Currency Valor(TDAOFactory &d, const char *coluna) {
    TField f = d.FieldByName(coluna);
    return f.IsNull() ? Currency() : f.AsCurrency();
}

Currency TotalDevido(TDAOFactory &d) {
    Currency t;
    for (const Tipo1_3 &k : kTipos)
        t += Valor(d, k.devido);
    return t;
}

Currency TotalPago(TDAOFactory &d) {
    Currency t;
    for (const Tipo1_3 &k : kTipos)
        t += Valor(d, k.pago);
    return t;
}

//! Settled: something is due and exactly that was paid.
bool Quitada(TDAOFactory &d) { return TotalDevido(d) > Currency() && TotalDevido(d) == TotalPago(d); }

void Soma(TDAOFactory &d, const char *coluna, Currency v) { d.FieldByName(coluna) = Variant(Valor(d, coluna) + v); }

Currency &Pool(TValores1_3Ferias &p, size_t tipo) {
    switch (tipo) {
    case 0:
        return p.FVal1_3Fer;
    case 1:
        return p.FVal1_3Abo;
    case 2:
        return p.FVal1_3FerDob;
    default:
        return p.FVal1_3AboDob;
    }
}

int AnoMes(TDateTime d) { return d.Year() * 100 + d.Month(); }

//! Deletes the current row leaving the cursor on the row that followed it (at the end when it was the last).
void Apaga(TDAOFactory &d) {
    const bool ultima = d.GetRecNo() == d.RecordCount();
    d.Delete();
    if (ultima && !d.IsEmpty()) {
        d.Last();
        d.Next();
    }
}

} // namespace

void TValores1_3Ferias::Clear() {
    FCodEmp = FCodCol = 0;
    FDataPagto = TDateTime();
    FTipoPagto.clear();
    FVal1_3Fer = FVal1_3Abo = FVal1_3FerDob = FVal1_3AboDob = Currency();
}

void TListaValores1_3Ferias::Add(int prCodEmp, int prCodCol, TDateTime prDataPagto, const std::string &prTipoPagto,
                                 Currency prFer, Currency prAbo, Currency prFerDob, Currency prAboDob) {
    TValores1_3Ferias *v = GetItem(prCodEmp, prCodCol);
    if (!v) {
        FLista.push_back(std::make_unique<TValores1_3Ferias>());
        v = FLista.back().get();
        v->FCodEmp = prCodEmp;
        v->FCodCol = prCodCol;
        v->FDataPagto = prDataPagto;
        v->FTipoPagto = prTipoPagto;
    }
    v->FVal1_3Fer += prFer;
    v->FVal1_3Abo += prAbo;
    v->FVal1_3FerDob += prFerDob;
    v->FVal1_3AboDob += prAboDob;
}

TValores1_3Ferias *TListaValores1_3Ferias::GetItem(int prCodEmp, int prCodCol) {
    for (auto &v : FLista)
        if (v->FCodEmp == prCodEmp && v->FCodCol == prCodCol)
            return v.get();
    return nullptr;
}

TValores1_3Ferias *TListaValores1_3Ferias::GetItemAtual(int prCodEmp, int prCodCol) {
    for (auto &v : FLista)
        if (v->FCodEmp == prCodEmp && v->FCodCol == prCodCol && v->TemValores())
            return v.get();
    return nullptr;
}

// --- the report -----------------------------------------------------------------------------------------

TCalcRel1_3Ferias::TCalcRel1_3Ferias(TComponent *AOwner) : TCalculo_Ferias(AOwner) {}

void TCalcRel1_3Ferias::AfterCreate(TComponent *prOwner) {
    TCalculo_Ferias::AfterCreate(prOwner);
    FDAOVerbasFiltro = TQRH_BASE_TPREPVERBAS_RELMGR::CreateMgr(nullptr, false);
    FDAOVerbasFer = TVerbaFeMGR::CreateMgr(nullptr, false);
    FDAOFolhas = TFolhaNormalMGR::CreateMgr(nullptr, false);
    FTemVerbasConf = false;
    FVCalc.reset();
    FOrdemImpressao = 0;
    // A report: nothing of the vacations calculated again is kept, not even their detail rows.
    GravaDetalhe = false;
    GeraEventosESocial = false;
    GravarDataDeAviso = false;
    MontaCDS();
}

TCalcRel1_3Ferias::~TCalcRel1_3Ferias() {
    delete FDAOVerbasFiltro;
    delete FDAOVerbasFer;
    delete FDAOFolhas;
    delete FCDS;
    delete FCDSDet;
}

void TCalcRel1_3Ferias::MontaCDS() {
    delete FCDS;
    delete FCDSDet;
    FCDS = new TDAOFactory(nullptr, "", "cds1_3Ferias", "", TDataBaseType::dtFireBird, TPostType::tpMemory);
    FCDSDet = new TDAOFactory(nullptr, "", "cds1_3FeriasDet", "", TDataBaseType::dtFireBird, TPostType::tpMemory);
    TDAOFactory &m = *FCDS, &d = *FCDSDet;
    m.AddFieldDef("BDCODEMP", VarType::Integer);
    m.AddFieldDef("BDCODCOL", VarType::Integer);
    m.AddFieldDef("BDNOMCOL", VarType::Text, 100);
    m.AddFieldDef("BDINIPERAQUISFE", VarType::Date);
    m.AddFieldDef("BDFIMPERAQUISFE", VarType::Date);
    d.AddFieldDef("BDCODEMP", VarType::Integer);
    d.AddFieldDef("BDCODCOL", VarType::Integer);
    d.AddFieldDef("BDINIPERAQUISFE", VarType::Date);
    d.AddFieldDef("BDCODFE", VarType::Integer);
    d.AddFieldDef("BDDATAPGTO", VarType::Date);
    d.AddFieldDef("BDINIPERGOZOFE", VarType::Date);
    d.AddFieldDef("BDFIMPERGOZOFE", VarType::Date);
    d.AddFieldDef("BDREFPAGABOFE", VarType::Integer);
    for (const Tipo1_3 &k : kTipos) {
        m.AddFieldDef(k.devido, VarType::Money);
        m.AddFieldDef(k.pago, VarType::Money);
        d.AddFieldDef(k.devido, VarType::Money);
        d.AddFieldDef(k.pago, VarType::Money);
    }
    m.AddFieldDef("BDPAGO", VarType::Boolean);
    d.AddFieldDef("BDPAGO", VarType::Boolean);
    d.AddFieldDef("BDDESTINOPAGO", VarType::Text, 100);
    m.SetIndexFieldNames(kChaveMestre);
    d.SetIndexFieldNames(kChaveDetalhe);
}

void TCalcRel1_3Ferias::Select_Calc(int prRef, const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                    const TParCalculo &prFiltro) {
    TParCalculo filtro = prFiltro;
    // Every vacation is a stored one: it is calculated again, never refused for being stored.
    filtro.wRecalcula = true;
    TCalculo_Ferias::Select_Calc(Owner(), prRef, prCondEmpresa, prCondColaborador, nullptr, filtro,
                                 TDateTime::EncodeDate(2020, 3, 1), UltimoDiaMes(prRef));
}

void TCalcRel1_3Ferias::Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                         const TParCalculo &prFiltro, TDateTime /*prDataIni*/, TDateTime prDataFim) {
    FTemVerbasConf = false;
    // The contracts as every calculation reads them, whatever their termination (a vacation enjoyed before
    // it is still looked at), one row per vacation enjoyed from 1 March 2020 to the end of the month.
    const std::string contratos = SqlSelecaoContratos(prCondEmpresa, prCondColaborador, prFiltro, prDataFim, "");
    std::string ferias = "select VFER.* from QRH_EMP_TFERIAS VFER where VFER.BDINIPERGOZOFE is not null and "
                         "VFER.BDINIPERGOZOFE >= '2020-03-01' and VFER.BDINIPERGOZOFE <= " +
                         SqlLiteral(Variant(prDataFim));
    if (const std::string e = CondicaoCodigos(prCondEmpresa, "BDCODEMP", "VFER"); !e.empty())
        ferias += " and " + e;
    if (const std::string c = CondicaoCodigos(prCondColaborador, "BDCODCOL", "VFER"); !c.empty())
        ferias += " and " + c;
    // The statement's own conditions: the first after " where ", every later one after " and ".
    std::string condicoes;
    auto fWhereAnd = [&condicoes](const std::string &prCondicao) {
        condicoes += (condicoes.empty() ? " where " : " and ") + prCondicao;
    };
    // A contract transferred in counts from its transfer, unless only the admission is asked for.
    if (!prFiltro.wCompSomenteAdmissao)
        fWhereAnd("not exists (select 1 from QRH_EMP_TTRANSCOL T where T.BDCODEMPDEST = X.BDCODEMP and "
                  "T.BDCODCOLDEST = X.BDCODCOL and T.BDDATATRF > " +
                  SqlLiteral(Variant(prDataFim)) + ")");
    const std::string sql =
        "select X.*, VFERIAS.BDINIPERGOZOFE, VFERIAS.BDINIPERAQUISFE, VFERIAS.BDCODFE, VFERIAS.BDFIMPERGOZOFE, "
        "VFERIAS.BDFIMPERAQUISFE, VFERIAS.BDQTDGOZOFE, VFERIAS.BDQTDABONOFE, VFERIAS.BDREFPAGABOFE, "
        "coalesce(VFERIAS.BDDATAPAGFE, VFERIAS.BDINIPERGOZOFE) BDDATAPAGFE from (" +
        contratos + ") X join (" + ferias +
        ") VFERIAS on (VFERIAS.BDCODEMP = X.BDCODEMP and VFERIAS.BDCODCOL = X.BDCODCOL)" + condicoes;
    FSelectCount = "select COUNT(*) BDTOTAL from (" + sql + ")";
    CommandText(sql + " order by X.BDCODEMP, X.BDCODCOL, VFERIAS.BDINIPERAQUISFE, VFERIAS.BDCODFE, "
                      "VFERIAS.BDINIPERGOZOFE, VFERIAS.BDREFPAGABOFE");
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDINIPERAQUISFE;BDCODFE;BDINIPERGOZOFE;BDREFPAGABOFE");
    FDAOVerbasFiltro->Select_Cadastro(17, 0);
    FTemVerbasConf = !FDAOVerbasFiltro->IsEmpty();
}

void TCalcRel1_3Ferias::VerificaVerbasNao(TVerbasCalc *&prVerbas, bool prSomenteRescisao) {
    for (int i = FVerbasNao ? FVerbasNao->Count() - 1 : -1; i >= 0; --i)
        if (DeUmTerco(*FVerbasNao->GetItem(i)))
            FVerbasNao->Delete(i);
    TCalculo_Ferias::VerificaVerbasNao(prVerbas, prSomenteRescisao);
}

void TCalcRel1_3Ferias::AfterCalculaMedias(TVerbasCalc *&prVerbas) {
    TCalculo_Ferias::AfterCalculaMedias(prVerbas);
    if (!prVerbas || !FVCalc)
        return;
    for (const auto &item : *FVCalc) {
        const TVerbaCalc &s = *item;
        TVerbaCalc *v = prVerbas->GetVerba(s.wVerba);
        if (!v) {
            v = prVerbas->AddVerba(s.wVerba, Currency(), Currency(), Currency(), Currency(), Currency(), s.wOrVerba,
                                   "");
            Congela(*v, s);
        } else if (DeUmTerco(*v)) {
            // The one-third is worked again by its formula on the items held.
            v->wIgFormRefAux = v->wIgFormRef = v->wIgFormVal = false;
            v->wRefAuxiliarCalculada = v->wReferenciaCalculada = v->wValorCalculado = false;
        } else {
            Congela(*v, s);
        }
    }
    for (int i = prVerbas->Count() - 1; i >= 0; --i) {
        const TVerbaCalc &v = *prVerbas->GetItem(i);
        if (!DeUmTerco(v) && !FVCalc->GetVerba(v.wVerba))
            prVerbas->Delete(i);
    }
}

void TCalcRel1_3Ferias::MesesDasFerias(TPerAqui &prPA, bool prDobro, bool prAbonoDobro) {
    prPA.ClearRefFerias();
    const TQueryResult meses = Conexao().Query(
        "select BDREFFE, BDDIASFERFE, BDDIASABOFE, BDDIASFERDOBRFE, BDDIASABODOBRFE, BDDIASSINDFE, BDDIASLICFE from "
        "QRH_EMP_TFERIASREF where BDCODEMP = ? and BDCODCOL = ? and BDINIPERAQUISFE = ? and BDCODFE = ? order by "
        "BDREFFE",
        {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(prPA.FPerAquiIni), Variant(prPA.FCodFerias)});
    const auto dias = [](const Variant &v) { return v.IsNull() ? Currency() : v.AsCurrency(); };
    for (const auto &r : meses.rows) {
        TRefFerias &m = prPA.AddRefFerias(r[0].AsInteger());
        m.FDiasFerias = dias(r[1]), m.FDiasAbono = dias(r[2]);
        m.FDiasFeriasDob = dias(r[3]), m.FDiasAbonoDob = dias(r[4]);
        m.FDiasFeriados = dias(r[5]), m.FDiasLicencaRem = dias(r[6]);
        prPA.FDiasFeriasDobro += m.FDiasFeriasDob;
        prPA.FDiasAbonoDobro += m.FDiasAbonoDob;
    }
    if (meses.rows.empty() && !prPA.FDataIniGozo.IsNull()) {
        // A vacation stored without its months (brought from elsewhere): its enjoyment month by month, the
        // sold days with the first month.
        Currency resto = prPA.FDiasFerias_Dado;
        for (TDateTime mes = PrimeiroDiaMes(AnoMes(prPA.FDataIniGozo)); mes <= prPA.FDataFimGozo; mes = IncMonth(mes)) {
            const TDateTime de = std::max(mes, prPA.FDataIniGozo), ate = std::min(IncMonth(mes) - 1, prPA.FDataFimGozo);
            TRefFerias &m = prPA.AddRefFerias(AnoMes(mes));
            m.FDiasFerias =
                ate == prPA.FDataFimGozo ? resto : Currency::FromUnits(ate.DateNumber() - de.DateNumber() + 1);
            resto -= m.FDiasFerias;
            if (prPA.RefCount() == 1)
                m.FDiasAbono = prPA.FDiasAbono_Dado;
        }
    }
    // A vacation whose doubled items were stored without the doubled days of its months was doubled whole.
    for (int i = 0; i < prPA.RefCount(); ++i) {
        TRefFerias &m = prPA.GetRefFerias(i);
        if (prDobro && prPA.FDiasFeriasDobro.IsZero())
            m.FDiasFeriasDob = m.FDiasFerias;
        if (prAbonoDobro && prPA.FDiasAbonoDobro.IsZero())
            m.FDiasAbonoDob = m.FDiasAbono;
    }
    if (prDobro && prPA.FDiasFeriasDobro.IsZero())
        prPA.FDiasFeriasDobro = prPA.FDiasFerias_Dado;
    if (prAbonoDobro && prPA.FDiasAbonoDobro.IsZero())
        prPA.FDiasAbonoDobro = prPA.FDiasAbono_Dado;
}

bool TCalcRel1_3Ferias::RecalculaFerias() {
    const int emp = GetCODEMP(), col = GetCODCOL();
    FDAOVerbasFer->Select_Relatorio_1_3Ferias(emp, col, FN("BDCODFE").AsInteger(), FN("BDINIPERAQUISFE").AsDateTime());
    if (FDAOVerbasFer->IsEmpty())
        return false;
    TVerbaFeMGR &fe = *FDAOVerbasFer;
    const auto valor = [&fe](const char *coluna) {
        return fe.FN(coluna).IsNull() ? Currency() : fe.FN(coluna).AsCurrency();
    };
    FVCalc->Clear();
    bool dobro = false, abonoDobro = false;
    for (fe.First(); !fe.Eof(); fe.Next()) {
        const TVerbaCalc *s = FVCalc->AddVerba(
            fe.FN("BDCODVER").AsInteger(), valor("BDREFVFE"), valor("BDVALVFE"), valor("BDREFVFE"), valor("BDVALVFE"),
            valor("BDREFAUXVFE"), TOrVerba(fe.FN("BDORVERBAFE").IsNull() ? 0 : fe.FN("BDORVERBAFE").AsInteger()), "");
        dobro = dobro || s->ClaVer("3.005");
        abonoDobro = abonoDobro || s->ClaVer("3.007");
    }

    // The vacation as it was stored: its period, its enjoyment and its payroll months with their days.
    TPerAqui pa;
    pa.FPerAquiIni = FN("BDINIPERAQUISFE").AsDateTime();
    pa.FPerAquiFim = FN("BDFIMPERAQUISFE").AsDateTime();
    pa.FDataIniGozo = FN("BDINIPERGOZOFE").AsDateTime();
    pa.FDataFimGozo = FN("BDFIMPERGOZOFE").IsNull() ? pa.FDataIniGozo : FN("BDFIMPERGOZOFE").AsDateTime();
    pa.FCodFerias = FN("BDCODFE").AsInteger();
    pa.FRefAbonoPec = FN("BDREFPAGABOFE").IsNull() ? 0 : FN("BDREFPAGABOFE").AsInteger();
    pa.SetDiasFerias_Dado(FN("BDQTDGOZOFE").IsNull() ? Currency() : FN("BDQTDGOZOFE").AsCurrency());
    pa.SetDiasAbono_Dado(FN("BDQTDABONOFE").IsNull() ? Currency() : FN("BDQTDABONOFE").AsCurrency());
    if (dobro)
        pa.FTipoFerias = TTipoFerias::tfDobro;
    MesesDasFerias(pa, dobro, abonoDobro);
    if (pa.RefCount() == 0)
        return false;
    SetPerAquis(pa);
    SetDataPagtoFerias(FN("BDDATAPAGFE").AsDateTime());
    CalculaAd13 = false;
    FRecalcula = true;

    // The registers as of the vacation's first month, as when it was calculated.
    const int mes = pa.GetRefFerias(0).FRefFerias;
    const int refRun = FReferencia;
    const int linha = GetRecNo();
    struct Volta {
        TCalcRel1_3Ferias &c;
        int ref, linha;
        ~Volta() {
            c.SetReferencia(ref);
            c.Conexao().SetContext("W_ANOMES", Variant(ref));
            c.SetRecNo(linha);
        }
    } volta{*this, refRun, linha};
    SetReferencia(mes);
    Conexao().SetContext("W_ANOMES", Variant(mes));
    ExecuteCalc(nullptr);
    return true;
}

void TCalcRel1_3Ferias::GravaItem(const std::string &prClasse, Currency prDevido, bool prTemPago, Currency prPago) {
    const Tipo1_3 *tipo = nullptr;
    for (const Tipo1_3 &k : kTipos)
        if (Comeca(prClasse, k.item))
            tipo = &k;
    if (!tipo)
        return;
    TDAOFactory &r = *this;
    const Variant emp = r.FN("BDCODEMP").Value(), col = r.FN("BDCODCOL").Value(), ini = r.FN("BDINIPERAQUISFE").Value();
    TDAOFactory &m = *FCDS;
    if (m.SearchKey(kChaveMestre, {emp, col, ini})) {
        m.Edit();
        if (prTemPago)
            Soma(m, tipo->pago, prPago);
        Soma(m, tipo->devido, prDevido);
    } else {
        m.Append();
        m.FieldByName("BDCODEMP") = emp;
        m.FieldByName("BDCODCOL") = col;
        m.FieldByName("BDNOMCOL") = r.FN("BDNOMCOL").Value();
        m.FieldByName("BDINIPERAQUISFE") = ini;
        m.FieldByName("BDFIMPERAQUISFE") = r.FN("BDFIMPERAQUISFE").Value();
        for (const Tipo1_3 &k : kTipos) {
            m.FieldByName(k.devido) = Variant(Currency());
            m.FieldByName(k.pago) = Variant(Currency());
        }
        m.FieldByName(tipo->devido) = Variant(prDevido);
        m.FieldByName(tipo->pago) = Variant(prTemPago ? prPago : Currency());
    }
    m.Post();

    TDAOFactory &d = *FCDSDet;
    const Variant fe = r.FN("BDCODFE").Value(), pg = r.FN("BDDATAPAGFE").Value();
    if (d.SearchKey(kChaveDetalhe, {emp, col, ini, fe, pg})) {
        d.Edit();
    } else {
        d.Append();
        d.FieldByName("BDCODEMP") = emp;
        d.FieldByName("BDCODCOL") = col;
        d.FieldByName("BDINIPERAQUISFE") = ini;
        d.FieldByName("BDCODFE") = fe;
        d.FieldByName("BDDATAPGTO") = pg;
        d.FieldByName("BDINIPERGOZOFE") = r.FN("BDINIPERGOZOFE").Value();
        d.FieldByName("BDFIMPERGOZOFE") = r.FN("BDFIMPERGOZOFE").Value();
        d.FieldByName("BDREFPAGABOFE") = r.FN("BDREFPAGABOFE").Value();
        d.FieldByName("BDDESTINOPAGO") = Variant(std::string("Férias"));
        for (const Tipo1_3 &k : kTipos) {
            d.FieldByName(k.devido) = Variant(Currency());
            d.FieldByName(k.pago) = Variant(Currency());
        }
    }
    d.FieldByName(tipo->devido) = Variant(prDevido);
    if (prTemPago) {
        d.FieldByName(tipo->pago) = Variant(prPago);
        FAlocacoes.push_back(
            {emp.AsInteger(), col.AsInteger(), ini.AsDateTime(), "Férias", AnoMes(pg.AsDateTime()), prPago});
    }
    d.Post();
}

void TCalcRel1_3Ferias::CarregaPagamentos(int prEmp, int prCol, TListaValores1_3Ferias &prPools) {
    if (FRefAtual <= 0)
        return; // no report month: no payroll month is read
    FDAOFolhas->Select_Rel_1_3_Ferias(prEmp, prCol, 202003, FRefAtual);
    TFolhaNormalMGR &f = *FDAOFolhas;
    for (f.First(); !f.Eof(); f.Next()) {
        const std::string tipo = f.FN("BDTIPOFOLHA").AsInteger() == 2 ? "Folha complementar" : "Folha normal";
        const Currency v = f.FN("BDVALVFN").IsNull() ? Currency() : f.FN("BDVALVFN").AsCurrency();
        const TDateTime data = f.FN("BDDATAPGTOFN").IsNull() ? TDateTime() : f.FN("BDDATAPGTOFN").AsDateTime();
        const int rel = f.FN("BDTIPOCODVERREL").IsNull() ? 0 : f.FN("BDTIPOCODVERREL").AsInteger();
        prPools.Add(prEmp, prCol, data, tipo, rel == 0 || rel > 3 ? v : Currency(), rel == 1 ? v : Currency(),
                    rel == 2 ? v : Currency(), rel == 3 ? v : Currency());
    }
}

void TCalcRel1_3Ferias::Aloca(TListaValores1_3Ferias &prPools) {
    TDAOFactory &m = *FCDS, &d = *FCDSDet;
    for (m.First(); !m.Eof(); m.Next()) {
        if (Quitada(m))
            continue;
        const int emp = m.FN("BDCODEMP").AsInteger(), col = m.FN("BDCODCOL").AsInteger();
        const TDateTime ini = m.FN("BDINIPERAQUISFE").AsDateTime();
        TValores1_3Ferias *pool = prPools.GetItemAtual(emp, col);
        if (!pool)
            continue;
        for (d.First(); !d.Eof() && pool->TemValores(); d.Next()) {
            if (d.FN("BDCODEMP").AsInteger() != emp || d.FN("BDCODCOL").AsInteger() != col ||
                d.FN("BDINIPERAQUISFE").AsDateTime() != ini || TotalDevido(d) == TotalPago(d))
                continue;
            d.Edit();
            for (size_t k = 0; k < kTipos.size(); ++k) {
                const Currency devido = Valor(d, kTipos[k].devido), pago = Valor(d, kTipos[k].pago);
                Currency &v = Pool(*pool, k);
                // What the period still lacks of this kind, no more than the pool holds.
                const Currency falta = devido - pago;
                if (falta <= Currency() || v <= Currency())
                    continue;
                const Currency parte = v < falta ? v : falta;
                v -= parte;
                d.FieldByName(kTipos[k].pago) = Variant(pago + parte);
                m.Edit();
                Soma(m, kTipos[k].pago, parte);
                m.Post();
                FAlocacoes.push_back({emp, col, ini, pool->FTipoPagto, AnoMes(pool->FDataPagto), parte});
            }
            d.Post();
        }
    }
}

void TCalcRel1_3Ferias::Poda() {
    TDAOFactory &m = *FCDS, &d = *FCDSDet;
    FPeriodos.clear();
    for (m.First(); !m.Eof(); m.Next())
        FPeriodos.push_back({m.FN("BDCODEMP").AsInteger(), m.FN("BDCODCOL").AsInteger(), m.FN("BDNOMCOL").AsString(),
                             m.FN("BDINIPERAQUISFE").AsDateTime(), m.FN("BDFIMPERAQUISFE").AsDateTime(), TotalDevido(m),
                             TotalPago(m)});
    for (m.First(); !m.Eof();) {
        const int emp = m.FN("BDCODEMP").AsInteger(), col = m.FN("BDCODCOL").AsInteger();
        const TDateTime ini = m.FN("BDINIPERAQUISFE").AsDateTime();
        const bool quitada = Quitada(m);
        for (d.First(); !d.Eof();) {
            if (d.FN("BDCODEMP").AsInteger() != emp || d.FN("BDCODCOL").AsInteger() != col ||
                d.FN("BDINIPERAQUISFE").AsDateTime() != ini) {
                d.Next();
                continue;
            }
            if (quitada) {
                Apaga(d);
                continue;
            }
            if (Quitada(d)) {
                m.Edit();
                for (const Tipo1_3 &k : kTipos) {
                    Soma(m, k.devido, Currency() - Valor(d, k.devido));
                    Soma(m, k.pago, Currency() - Valor(d, k.pago));
                }
                m.Post();
                Apaga(d);
                continue;
            }
            d.Next();
        }
        if (quitada)
            Apaga(m);
        else
            m.Next();
    }
}

void TCalcRel1_3Ferias::Calcula1_3Ferias() {
    MontaCDS();
    FAlocacoes.clear();
    FPeriodos.clear();
    FAvisos.clear();
    TInconsistencias_JOV proprias;
    if (!FInconsistencias)
        SetInconsistencia(&proprias);
    struct Fim {
        TCalcRel1_3Ferias &c;
        TInconsistencias_JOV *proprias;
        ~Fim() {
            c.FVCalc.reset();
            if (c.FInconsistencias == proprias)
                c.SetInconsistencia(nullptr);
        }
    } fim{*this, &proprias};
    FVCalc = std::make_unique<TVerbasCalc>(nullptr, FDAOVerbaEmp);
    TListaValores1_3Ferias pools;
    std::string ultimaChave;
    int feitas = 0;
    const int total = RecordCount();
    for (First(); !Eof(); Next()) {
        if (FProgresso)
            FProgresso(++feitas, total);
        const int emp = GetCODEMP(), col = GetCODCOL();
        const std::string chave = std::to_string(emp) + "." + std::to_string(col);
        if (chave != ultimaChave)
            CarregaDadosFeriasRef("BDCODEMP = " + std::to_string(emp), "BDCODCOL = " + std::to_string(col),
                                  FReferencia);
        try {
            if (RecalculaFerias())
                for (const auto &item : *FVerbas) {
                    const TVerbaCalc &c = *item;
                    if (!DeUmTerco(c))
                        continue;
                    const TVerbaCalc *s = FVCalc->GetVerba(c.wVerba);
                    GravaItem(c.Dados().ClaVer, c.wValor, s != nullptr, s ? s->wValor : Currency());
                }
        } catch (const std::exception &e) {
            // The other vacations are still reported; this one is named with the reason.
            FAvisos.push_back("Empresa " + std::to_string(emp) + ", colaborador " + std::to_string(col) +
                              ", férias do período aquisitivo de " +
                              FormatDateTime("dd/mm/yyyy", FN("BDINIPERAQUISFE").AsDateTime()) +
                              " não calculadas de novo: " + e.what());
        }
        if (chave != ultimaChave) {
            CarregaPagamentos(emp, col, pools);
            ultimaChave = chave;
        }
    }
    FCDS->SetIndexFieldNames(kChaveMestre);
    Aloca(pools);
    Poda();
    FCDS->SetIndexFieldNames(FOrdemImpressao == 1 ? "BDCODEMP;BDNOMCOL;BDCODCOL;BDINIPERAQUISFE" : kChaveMestre);
    FCDS->First();
}

} // namespace folha
