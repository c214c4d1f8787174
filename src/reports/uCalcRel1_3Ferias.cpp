#include "reports/uCalcRel1_3Ferias.h"

#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/vacation/uVerbaFeDBMGR.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <array>
#include <map>

namespace folha {

namespace {

//! A kind of one-third: its due and paid columns, the classification of its items and of the
//! remuneration it is a third of.
struct Tipo1_3 {
    const char *devido, *pago, *grupo, *item, *base;
};

constexpr std::array<Tipo1_3, 4> kTipos{{
    {"BDVAL1_3FER", "BDVAL1_3FERPAGO", "3.002.0", "3.002.0.0", "3.001"},
    {"BDVAL1_3ABO", "BDVAL1_3ABOPAGO", "3.004.0", "3.004.0.0", "3.003"},
    {"BDVAL1_3FERDOB", "BDVAL1_3FERDOBPAGO", "3.006.0", "3.006.0.0", "3.005"},
    {"BDVAL1_3ABODOB", "BDVAL1_3ABODOBPAGO", "3.008.0", "3.008.0.0", "3.007"},
}};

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

TCalcRel1_3Ferias::TCalcRel1_3Ferias(TComponent *AOwner) : TComponent(AOwner) {
    FDAOVerbasFer = TVerbaFeMGR::CreateMgr(nullptr, false);
    FDAOFolhas = TFolhaNormalMGR::CreateMgr(nullptr, false);
    FDAOColCon = TSQLMGR::CreateMgr(nullptr);
    FCDS = new TDAOFactory(nullptr, "", "cds1_3Ferias", "", TDataBaseType::dtFireBird, TPostType::tpMemory);
    FCDSDet = new TDAOFactory(nullptr, "", "cds1_3FeriasDet", "", TDataBaseType::dtFireBird, TPostType::tpMemory);
    MontaCDS();
}

TCalcRel1_3Ferias::~TCalcRel1_3Ferias() {
    delete FDAOVerbasFer;
    delete FDAOFolhas;
    delete FDAOColCon;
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

void TCalcRel1_3Ferias::Select_Calc(int prRef, const std::string &prCondEmpresa, const std::string &prCondColaborador) {
    FTemVerbasConf = false;
    const TDateTime ultimo = UltimoDiaMes(prRef);
    std::string sql = "select VFER.BDCODEMP, VFER.BDCODCOL, X.BDNOMCOL, VFER.BDINIPERAQUISFE, VFER.BDFIMPERAQUISFE, "
                      "VFER.BDCODFE, VFER.BDINIPERGOZOFE, VFER.BDFIMPERGOZOFE, VFER.BDQTDGOZOFE, VFER.BDQTDABONOFE, "
                      "VFER.BDREFPAGABOFE, coalesce(VFER.BDDATAPAGFE, VFER.BDINIPERGOZOFE) BDDATAPAGFE "
                      "from QRH_EMP_TFERIAS VFER join QRH_EMP_TCOLCON X on (X.BDCODEMP = VFER.BDCODEMP and "
                      "X.BDCODCOL = VFER.BDCODCOL) where VFER.BDINIPERGOZOFE is not null and VFER.BDINIPERGOZOFE >= "
                      "'2020-03-01' and VFER.BDINIPERGOZOFE <= ?";
    if (const std::string e = CondicaoCodigos(prCondEmpresa, "BDCODEMP", "VFER"); !e.empty())
        sql += " and " + e;
    if (const std::string c = CondicaoCodigos(prCondColaborador, "BDCODCOL", "VFER"); !c.empty())
        sql += " and " + c;
    sql += " order by VFER.BDCODEMP, VFER.BDCODCOL, VFER.BDINIPERAQUISFE, VFER.BDCODFE, VFER.BDINIPERGOZOFE, "
           "VFER.BDREFPAGABOFE";
    FDAOColCon->CommandText(sql, {Variant(ultimo)});
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 BDCODVER from QRH_BASE_TPREPVERBAS_REL where BDCODREL = 17 and BDCAMPOREL = 0");
    FTemVerbasConf = !q->IsEmpty();
}

void TCalcRel1_3Ferias::GravaItem(const std::string &prClasse, Currency prDevido, bool prTemPago, Currency prPago) {
    const Tipo1_3 *tipo = nullptr;
    for (const Tipo1_3 &k : kTipos)
        if (Comeca(prClasse, k.item))
            tipo = &k;
    if (!tipo)
        return;
    TSQLMGR &r = *FDAOColCon;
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
    // The classification of each pay item.
    std::map<int, std::string> classes;
    {
        TSQLMGR::Emprestimo q;
        q->CommandText("select BDCODVER, BDCLAVER from QRH_BASE_TVERBAS");
        for (q->First(); !q->Eof(); q->Next())
            classes[q->Fields(0).AsInteger()] = q->Fields(1).IsNull() ? "" : q->Fields(1).AsString();
    }
    TListaValores1_3Ferias pools;
    std::string ultimaChave;
    TSQLMGR &r = *FDAOColCon;
    int feitas = 0;
    const int total = r.RecordCount();
    for (r.First(); !r.Eof(); r.Next()) {
        if (FProgresso)
            FProgresso(++feitas, total);
        const int emp = r.FN("BDCODEMP").AsInteger(), col = r.FN("BDCODCOL").AsInteger();
        FDAOVerbasFer->Select_Relatorio_1_3Ferias(emp, col, r.FN("BDCODFE").AsInteger(),
                                                  r.FN("BDINIPERAQUISFE").AsDateTime());
        if (!FDAOVerbasFer->IsEmpty()) {
            // The stored items held at their value: each kind's remuneration and the third paid with it.
            std::array<Currency, 4> base{}, terco{};
            std::array<bool, 4> temTerco{}, temBase{};
            for (FDAOVerbasFer->First(); !FDAOVerbasFer->Eof(); FDAOVerbasFer->Next()) {
                const std::string &cla = classes[FDAOVerbasFer->FN("BDCODVER").AsInteger()];
                const Currency v =
                    FDAOVerbasFer->FN("BDVALVFE").IsNull() ? Currency() : FDAOVerbasFer->FN("BDVALVFE").AsCurrency();
                for (size_t k = 0; k < kTipos.size(); ++k) {
                    if (Comeca(cla, kTipos[k].base)) {
                        base[k] += v;
                        temBase[k] = true;
                    } else if (Comeca(cla, kTipos[k].grupo)) {
                        terco[k] += v;
                        temTerco[k] = true;
                    }
                }
            }
            // The third recalculated: a third of the kind's remuneration with its averages (CF art. 7, XVII).
            for (size_t k = 0; k < kTipos.size(); ++k)
                if (temBase[k] || temTerco[k])
                    GravaItem(kTipos[k].item, Arredonda(base[k] / int64_t(3), 2), temTerco[k], terco[k]);
        }
        const std::string chave = std::to_string(emp) + "." + std::to_string(col);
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
