// The FGTS individualisation of one company: correction pass, distribution of the cents, write-back.
#include "returns/fgts/uIndSefip.h"

#include "foundation/uString_JOV.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/taker/uFolhaTomadorDBMGR.h"
#include "payroll/thirteenth/u13SalarioDBMGR.h"
#include "payroll/thirteenth/uAd13SalarioDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uLogEvent.h"
#include "platform/jovcomp/uReferencia_JOV.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "returns/fgts/uIndividualizaFGTSDBMGR.h"

#include <algorithm>

namespace folha {

namespace {

const Currency kCentavo = Currency::FromRaw(100);
const Currency kCem = Currency::FromUnits(100);

//! The rate of a base cut to two decimals (the FGTS of a base at the rate).
Currency Corte(Currency prPerc, Currency prBase) { return MulDiv(prBase, prPerc, kCem, 2, RoundingMode::TowardZero); }

//! One kind of FGTS value: its columns in the selection and its pair in a record.
struct TTipoFGTS {
    const char *Base, *Valor;
    Currency TValoresFGTSSefip::*RBase;
    Currency TValoresFGTSSefip::*RValor;
    const char *Rotulo; //!< its label in the audit text
};

const TTipoFGTS S13{"BDBFGTSS13", "BDFGTSS13", &TValoresFGTSSefip::FBaseFGTSS13, &TValoresFGTSSefip::FValorFGTSS13,
                    "FGTS 13º = "};
const TTipoFGTS A13{"BDBFGTSA13", "BDFGTSA13", &TValoresFGTSSefip::FBaseFGTSA13, &TValoresFGTSSefip::FValorFGTSA13,
                    "FGTS adto 13º = "};
const TTipoFGTS FE{"BDBFGTSFE", "BDVFGTSFE", &TValoresFGTSSefip::FBaseFGTSFE, &TValoresFGTSSefip::FValorFGTSFE,
                   "FGTS férias = "};
const TTipoFGTS F13FN{"BDBFGTS13FN", "BDFGTS13FN", &TValoresFGTSSefip::FBaseFGTS13FN,
                      &TValoresFGTSSefip::FValorFGTS13FN, "FGTS 13º rescisão = "};
const TTipoFGTS FN{"BDBFGTSFN", "BDFGTSFN", &TValoresFGTSSefip::FBaseFGTSFN, &TValoresFGTSSefip::FValorFGTSFN,
                   "FGTS = "};

//! The order of the correction pass, and the order of the write-back.
const TTipoFGTS *const kOrdemCorrecao[] = {&S13, &A13, &FE, &F13FN, &FN};
const TTipoFGTS *const kOrdemGravacao[] = {&S13, &A13, &F13FN, &FN, &FE};

//! Every base and value of the record set to the row's recorded ones.
void CopiaGravados(TValoresFGTSSefip &prR, TDAOFactory &prDados) {
    for (const TTipoFGTS *t : kOrdemCorrecao) {
        prR.*(t->RBase) = prDados.FN(t->Base).AsCurrency();
        prR.*(t->RValor) = prDados.FN(t->Valor).AsCurrency();
    }
}

std::string ChaveLinha(int prCodEmp, int prCodCol, int prCodTPCC) {
    return std::to_string(prCodEmp) + ";" + std::to_string(prCodCol) + ";" + std::to_string(prCodTPCC);
}

} // namespace

TIndSefip::TIndSefip(TComponent *prOwner, TDAOFactory *prDAO, int prAAAAMM)
    : TComponent(prOwner), FListaTomadores(std::make_unique<TListaTomadoresSefip>()), FDAOEmp(prDAO),
      FRef(std::make_unique<TReferencia_JOV>()) {
    FRef->SetReferencia(prAAAAMM);
    // The builders of the update statements, on the registration data module.
    FDAOAd13Sal = TAd13SalarioMGR::CreateMgr(this, true);
    FDAO13Sal = T13SalarioMGR::CreateMgr(this, true);
    FDAOFolhaN = TFolhaNormalMGR::CreateMgr(this, true);
    FDAOTomador = TFolhaTomadorMGR::CreateMgr(this, true);
}

TIndSefip::~TIndSefip() = default;

// --- the current row ----------------------------------------------------------------------------

int TIndSefip::GetCODEMP() { return FDAOEmp->FN("BDCODEMP").AsInteger(); }
int TIndSefip::GetCODCOL() { return FDAOEmp->FN("BDCODCOL").AsInteger(); }
int TIndSefip::GetCODCENTRO() { return FDAOEmp->FN("BDCODCENTRO").AsInteger(); }
int TIndSefip::GetCODTPCC() { return FDAOEmp->FN("BDCODTPCC").AsInteger(); }
std::string TIndSefip::GetCNPJ() { return FDAOEmp->FN("BDCNPJ").AsString(); }
std::string TIndSefip::GetPISCOL() { return FDAOEmp->FN("BDPISCOL").AsString(); }
Currency TIndSefip::LeValor(const char *prColuna) { return FDAOEmp->FN(prColuna).AsCurrency(); }
Currency TIndSefip::GetPERCFGTSCOL() { return LeValor("BDPERCFGTSCOL"); }
Currency TIndSefip::GetBaseFGTSFN() { return LeValor(FN.Base); }
Currency TIndSefip::GetValorFGTSFN() { return LeValor(FN.Valor); }
Currency TIndSefip::GetBaseFGTSFE() { return LeValor(FE.Base); }
Currency TIndSefip::GetValorFGTSFE() { return LeValor(FE.Valor); }
Currency TIndSefip::GetBaseFGTS13FN() { return LeValor(F13FN.Base); }
Currency TIndSefip::GetValorFGTS13FN() { return LeValor(F13FN.Valor); }
Currency TIndSefip::GetBaseFGTSA13() { return LeValor(A13.Base); }
Currency TIndSefip::GetValorFGTSA13() { return LeValor(A13.Valor); }
Currency TIndSefip::GetBaseFGTSS13() { return LeValor(S13.Base); }
Currency TIndSefip::GetValorFGTSS13() { return LeValor(S13.Valor); }

bool TIndSefip::LinhaGRRF(TDAOFactory &prDados, int prRef) {
    const int grrf = prDados.FN("BDGRRFPRES").AsInteger();
    if (grrf != 1 && grrf != 2)
        return false;
    const int rescisao = prDados.FN("BDREFRESCISAO").AsInteger();
    if (rescisao == prRef)
        return true;
    return rescisao == IncReferencia(prRef, 1) && SameText(Trim(prDados.FN("BDCALCFGTSMESANT").AsString()), "TRUE");
}

bool TIndSefip::LinhaExcluida() { return LinhaGRRF(*FDAOEmp, FRef->GetReferencia()); }

void TIndSefip::Avanca() {
    ++FProgresso;
    if (FStProc)
        FStProc->SetPosicaoPrincipal(FProgresso);
}

// --- the run of a company -----------------------------------------------------------------------

void TIndSefip::Individualiza(TfrStatusProcesso *&prfrStatusProcesso, int prTotRegs) {
    FStProc = prfrStatusProcesso;
    FTotRegs = prTotRegs;
    Individualiza();
}

void TIndSefip::Individualiza() {
    FScript.Clear();
    FListaTomadores->Clear();
    FLinhaDoTomador.clear();
    FGravados.clear();
    FTextoLog.clear();
    if (FDAOEmp->Eof())
        return;
    FProgresso = 0;
    if (FStProc) {
        FStProc->SetLabelPrincipal("Correção de bases...");
        FStProc->SetPosicaoPrincipal(0);
        if (FTotRegs == 0)
            FTotRegs = 2 * FDAOEmp->RecordCount();
        FStProc->SetMaximoPrincipal(FTotRegs);
    }
    FEmpresa = GetCODEMP();
    CorrigeBases();
    FListaTomadores->GetDiferenca();
    Distribui();
    if (FStProc)
        FStProc->SetLabelPrincipal("Gravando dados...");
    GravaValores();
    // On to the next company's first row, or the end.
    FDAOEmp->SetRecNo(FUltima);
    FDAOEmp->Next();
}

// --- correction pass -----------------------------------------------------------------------------

void TIndSefip::CorrigeBases() {
    FPrimeira = FUltima = FDAOEmp->GetRecNo();
    for (; !FDAOEmp->Eof() && GetCODEMP() == FEmpresa; FDAOEmp->Next()) {
        FUltima = FDAOEmp->GetRecNo();
        const int emp = GetCODEMP(), col = GetCODCOL(), tpcc = GetCODTPCC();
        FLinhaDoTomador.try_emplace(ChaveLinha(emp, col, tpcc), FUltima);
        if (LinhaExcluida()) {
            Avanca();
            continue;
        }
        const Currency p = GetPERCFGTSCOL();
        TTomadorSefip *t = FListaTomadores->Get(tpcc);
        if (!t)
            t = FListaTomadores->Add(tpcc);
        TPercentualFGTS *P = t->Get(p);
        if (!P)
            P = t->Add(p);

        // Each kind against the cut of its own base: 13th salary, advance and vacation take their cut,
        // the payroll and the termination's 13th are raised to it, never lowered.
        Currency B, V;
        TValoresFGTSSefip *R = nullptr;
        for (const TTipoFGTS *x : kOrdemCorrecao) {
            const Currency b = LeValor(x->Base), v = LeValor(x->Valor), c = Corte(p, b);
            B += b;
            if (v > Currency() && v != c) {
                R = P->Add(emp, col);
                R->*(x->RBase) = b;
                R->*(x->RValor) = (x == &FN || x == &F13FN) ? std::max(v, c) : c;
                V += R->*(x->RValor);
            } else
                V += v;
        }
        Currency d = Corte(p, B) - V;
        const Currency inicio = d;
        const auto c = [&](const TTipoFGTS &x) { return Corte(p, LeValor(x.Base)); };
        const auto v = [&](const TTipoFGTS &x) { return LeValor(x.Valor); };
        if (!d.IsZero()) {
            // The employee's total is not his cut: the cents are moved on his recorded values, the
            // difference taken again from them.
            R = P->Add(emp, col);
            CopiaGravados(*R, *FDAOEmp);
            d = Corte(p, B) - R->GetSomaValores();
        }
        if (R && d < Currency()) {
            // Too much FGTS: the cents come off, kind by kind.
            while (d < Currency()) {
                const Currency antes = d;
                if (d < Currency() && v(S13) > Currency() && R->FValorFGTSS13 > c(S13)) {
                    R->FValorFGTSS13 -= kCentavo;
                    d += kCentavo;
                }
                if (d < Currency() && v(A13) > Currency()) {
                    if (R->FValorFGTSA13 < c(A13)) {
                        // The advance takes its own cut; what it grows by is more to take elsewhere.
                        d -= c(A13) - R->FValorFGTSA13;
                        R->FValorFGTSA13 = c(A13);
                    } else if (R->FValorFGTSA13 > c(A13)) {
                        R->FValorFGTSA13 -= kCentavo;
                        d += kCentavo;
                    }
                }
                if (d < Currency() && v(F13FN) > Currency() && R->FValorFGTS13FN > c(F13FN)) {
                    R->FValorFGTS13FN -= kCentavo;
                    d += kCentavo;
                }
                // A value already taken to zero has nothing more to give.
                if (d < Currency() && v(FN) > Currency() && R->FValorFGTSFN > Currency()) {
                    R->FValorFGTSFN -= kCentavo;
                    d += kCentavo;
                }
                if (d < Currency() && v(FE) > Currency() && R->FValorFGTSFE > Currency()) {
                    R->FValorFGTSFE -= kCentavo;
                    d += kCentavo;
                }
                if (d == antes)
                    break;
            }
        } else if (R && d > Currency()) {
            // Too little: the 13th salary, the advance and the termination's 13th take the cents; the
            // payroll and vacation wait for the distribution.
            while (d > Currency()) {
                const Currency antes = d;
                for (const TTipoFGTS *x : {&S13, &A13, &F13FN})
                    if (d > Currency() && v(*x) > Currency()) {
                        R->*(x->RValor) += kCentavo;
                        d -= kCentavo;
                    }
                if (d == antes)
                    break;
            }
        }
        // What the record holds is counted with the records, the rest of the employee with the rate's
        // own totals: a record of the passes above holds all he has, one of the corrections only the
        // kinds corrected.
        if (!R)
            P->IncFGTS(B, V);
        else if (inicio.IsZero())
            P->IncFGTS(B - R->GetSomaBases(), V - R->GetSomaValores());
        if (FStProc)
            FStProc->SetLabelSecundario("Colaborador " + std::to_string(col));
        Avanca();
    }
    FDAOEmp->SetRecNo(FPrimeira);
}

// --- distribution pass ---------------------------------------------------------------------------

TValoresFGTSSefip *TIndSefip::RegistroDaDistribuicao(TPercentualFGTS &prPerc) {
    const int emp = GetCODEMP(), col = GetCODCOL();
    TValoresFGTSSefip *R = prPerc.Get(emp, col);
    if (!R)
        R = prPerc.Add(emp, col);
    // The payroll's and the vacation's values join the record (from the rate's own totals) when the
    // record does not hold them yet.
    for (const TTipoFGTS *x : {&FN, &FE}) {
        if (!(R->*(x->RBase)).IsZero() || !(R->*(x->RValor)).IsZero())
            continue;
        const Currency b = LeValor(x->Base), v = LeValor(x->Valor);
        prPerc.DecFGTS(b, v);
        R->*(x->RBase) = b;
        R->*(x->RValor) = v;
    }
    return R;
}

void TIndSefip::Distribui() {
    // The cents still due at each rate, spread one per employee in the order of the selection; each
    // rate gives only its own cents.
    const auto falta = [&] {
        Currency total;
        for (const auto &w : FListaTomadores->Percentuais())
            if (w->GetDiferenca() > Currency())
                total += w->GetDiferenca();
        return total;
    };
    Currency D = falta();
    bool ultimaCalculada = false;
    for (int linha = FPrimeira; linha <= FUltima && D > Currency(); ++linha) {
        FDAOEmp->SetRecNo(linha);
        ultimaCalculada = false;
        if (LinhaExcluida()) {
            Avanca();
            continue;
        }
        TTomadorSefip *t = FListaTomadores->Get(GetCODTPCC());
        if (!t)
            t = FListaTomadores->Add(GetCODTPCC());
        TPercentualFGTS *P = t->Get(GetPERCFGTSCOL());
        if (!P)
            P = t->Add(GetPERCFGTSCOL());
        TTotPercFGTS *W = FListaTomadores->GetPercLista(P->FPerc);
        if (W && W->GetDiferenca() > Currency() &&
            (FListaTomadores->Count() < 2 || P->GetDiferencaArredonda() > Currency()) &&
            GetValorFGTSFN() + GetValorFGTSFE() > Currency()) {
            TValoresFGTSSefip *R = RegistroDaDistribuicao(*P);
            if (!GetValorFGTSFN().IsZero())
                R->FValorFGTSFN += kCentavo;
            else
                R->FValorFGTSFE += kCentavo;
            W->FValorFGTS += kCentavo;
            D -= kCentavo;
        }
        ultimaCalculada = linha == FUltima;
        Avanca();
    }
    if (ultimaCalculada && falta() > Currency())
        ColocaResto();
}

void TIndSefip::ColocaResto() {
    // What a rate still lacks goes whole to the last employee of the rate with a payroll or vacation
    // value (never to a termination that goes through the GRRF).
    for (const auto &w : FListaTomadores->Percentuais()) {
        const Currency resto = w->GetDiferenca();
        if (resto <= Currency())
            continue;
        for (int linha = FUltima; linha >= FPrimeira; --linha) {
            FDAOEmp->SetRecNo(linha);
            if (LinhaExcluida() || GetPERCFGTSCOL() != w->FPerc || GetValorFGTSFN() + GetValorFGTSFE() <= Currency())
                continue;
            TTomadorSefip *t = FListaTomadores->Get(GetCODTPCC());
            TPercentualFGTS *P = t ? t->Get(w->FPerc) : nullptr;
            if (!P)
                break;
            TValoresFGTSSefip *R = RegistroDaDistribuicao(*P);
            if (!GetValorFGTSFN().IsZero())
                R->FValorFGTSFN += resto;
            else
                R->FValorFGTSFE += resto;
            w->FValorFGTS += resto;
            break;
        }
    }
}

// --- write-back ----------------------------------------------------------------------------------

bool TIndSefip::PosicionaLinha(int prCodEmp, int prCodCol, int prCodTPCC) {
    const auto it = FLinhaDoTomador.find(ChaveLinha(prCodEmp, prCodCol, prCodTPCC));
    if (it == FLinhaDoTomador.end())
        return false;
    FDAOEmp->SetRecNo(it->second);
    return true;
}

void TIndSefip::GravaValores() {
    auto *selecao = dynamic_cast<TIndividualizaFGTSMGR *>(FDAOEmp);
    if (!selecao)
        throw EInternalError("A individualização do FGTS lê a seleção de TIndividualizaFGTSMGR.");
    const int ref = FRef->GetReferencia();
    TLogEvent log;
    log.InicializaVariaveis(-1);
    log.SetTipoAcao(logProcesso);
    // The entry goes in the company's script: it is written with the values or not at all.
    log.AoGravar = [this](const TLogEntrada &e) {
        FScript.Add("insert into TLOG_EVENTOS (BDCHAVE, BDTABELA, BDTIPOACAO, BDCAMPO, BDVALOR, BDACAO) values "
                    "(gen_id(GEN_TLOG_EVENTOS, 1), ?, ?, ?, ?, ?)",
                    {Variant(std::string("QRHF_EMP_TFOLHANORMAL")), Variant(e.TipoAcao), Variant(e.Campo),
                     Variant(e.Valor), Variant(e.Acao)});
    };
    std::string colaboradores;
    int empresa = 0;
    const auto gravaLog = [&] {
        if (colaboradores.empty())
            return;
        log.SetTipoAcao(logProcesso);
        log.SetDadosPrincipais("BDCODEMP", std::to_string(empresa));
        log.AddAcao("Colaborador(es): " + colaboradores);
        log.AddAcao("Competência: " + StrZero(FRef->GetMes(), 2) + "/" + std::to_string(FRef->GetAno()));
        FTextoLog = "Colaborador(es): " + colaboradores;
        if (FGravaLog) {
            log.GravaLog();
            log.InicializaVariaveis(1);
        }
        colaboradores.clear();
    };
    for (TValoresFGTSSefip *r = FListaTomadores->First(); r; r = FListaTomadores->Next()) {
        if (r->FCodEmp != empresa)
            gravaLog();
        empresa = r->FCodEmp;
        if (!PosicionaLinha(r->FCodEmp, r->FCodCol, r->FCodTPCC))
            continue;
        std::string texto;
        TValoresGravadosFGTS gravado{r->FCodEmp, r->FCodCol, r->FCodTPCC, {}, {}, {}, {}, {}};
        for (const TTipoFGTS *x : kOrdemGravacao) {
            const Currency valor = r->*(x->RValor), anterior = LeValor(x->Valor);
            // A value of zero, or one the payroll already stores, is neither written nor listed.
            if (valor.IsZero() || valor == anterior)
                continue;
            texto += (texto.empty() ? "" : "; ") + std::string(x->Rotulo) + Trim(TString_JOV::GetMascara(valor, 15, 2));
            const int e = r->FCodEmp, c = r->FCodCol, tpcc = r->FCodTPCC;
            if (x == &S13) {
                T13SalarioMGR::UpdateFGTS_Script(FScript, e, c, ref, valor);
                gravado.S13 = valor;
            } else if (x == &A13) {
                TAd13SalarioMGR::UpdateFGTS_Script(FScript, e, c, ref, valor);
                gravado.A13 = valor;
            } else if (tpcc < 0) {
                TDAOFactory &vinculos = *selecao->DaoIntermediarioFN();
                if (x == &F13FN)
                    TFolhaNormalMGR::UpdateFGTS13_Script(FScript, e, c, ref, valor.ToDouble(), anterior, vinculos);
                else if (x == &FN)
                    TFolhaNormalMGR::UpdateFGTS_Script(FScript, e, c, ref, valor.ToDouble(), anterior, vinculos);
                else
                    TFolhaNormalMGR::UpdateFGTSFE_Script(FScript, e, c, ref, valor.ToDouble(), anterior, vinculos);
            } else {
                TDAOFactory &vinculos = *selecao->DaoIntermediarioFT();
                if (x == &F13FN)
                    TFolhaTomadorMGR::UpdateFGTS13_Script(FScript, e, c, tpcc, ref, valor.ToDouble(), anterior,
                                                          vinculos);
                else if (x == &FN)
                    TFolhaTomadorMGR::UpdateFGTS_Script(FScript, e, c, tpcc, ref, valor.ToDouble(), anterior, vinculos);
                else
                    TFolhaTomadorMGR::UpdateFGTSFE_Script(FScript, e, c, tpcc, ref, valor.ToDouble(), anterior,
                                                          vinculos);
            }
            if (x == &F13FN)
                gravado.FGTS13FN = valor;
            else if (x == &FN)
                gravado.FN = valor;
            else if (x == &FE)
                gravado.FE = valor;
        }
        if (texto.empty())
            continue;
        colaboradores += (colaboradores.empty() ? "" : ", ") + std::to_string(r->FCodCol) + " [" + texto + "]";
        FGravados.push_back(gravado);
    }
    gravaLog();
    if (FScript.Count() == 0)
        return;
    const std::string erro = TDAOFactory::Executa_Script(FScript);
    if (!erro.empty())
        throw EDatabaseError(erro);
}

} // namespace folha
