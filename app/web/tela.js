// Binds a screen's snapshot to the page by control id: labels, buttons, panels and grids take what the
// model decided; clicks and grid commands go back as commands.
import * as api from './api.js';
import * as dialogo from './dialogo.js';
import { progresso } from './progresso.js';

export class Tela {
  constructor(raiz) {
    this.raiz = raiz;
    this.snapshot = null;
    this.ocupada = false; // a command, or an execution a reloaded page took up, is running
    this.seguindo = null; // that execution taken up, until it stops
    this.clicando = false; // a click or key waits for its turn or runs
    this.fila = Promise.resolve(); // the commands not yet answered, in the order given
    this.ui = {
      mensagem: dialogo.mensagem,
      pergunta: dialogo.pergunta,
      erro: dialogo.erro,
      progresso,
      tela: (s) => this.render(s),
      // A child screen opened over this one: when it closes, this one shows itself again.
      abrir: (ev) => dialogo.filha(ev).then(async () => {
        const r = await api.tela(this.snapshot.id);
        if (r.status === 200) this.render(r.dados);
      }),
      // A run's inconsistency list, shown beside the screen until the next command.
      inconsistencias: (ev) => {
        const avisos = this.raiz.querySelector('[data-avisos]');
        if (avisos) avisos.textContent = [ev.titulo, ...ev.itens].join('\n');
      },
    };
    raiz.querySelectorAll('[data-controle]').forEach((el) => {
      if (el.tagName === 'BUTTON') el.addEventListener('click', () => this.comanda(el.dataset.controle, 'clicar', {}));
      if (el.tagName === 'FOLHA-GRADE' || el.tagName === 'FOLHA-ARVORE') el.addEventListener('comando', (e) => this.comanda(el.dataset.controle, e.detail.evento, e.detail.args));
      // A panel the screen made clickable (a hand cursor) opens what it names.
      if (el.dataset.clicavel !== undefined) el.addEventListener('click', () => { if (el.classList.contains('clicavel')) this.comanda(el.dataset.controle, 'clicar', {}); });
    });
    // Form keys: PageDown stores wherever the focus is.
    document.addEventListener('keydown', (e) => {
      if (e.key === 'PageDown' && !e.defaultPrevented && !document.querySelector('dialog[open]')) {
        e.preventDefault();
        this.comanda('tela', 'tecla', { tecla: 34 });
      }
    });
  }

  // A click or a key: it goes after the edits' events still on their way, so that it acts on what was
  // typed; while another click waits or runs it is dropped (a double click runs once).
  comanda(controle, evento, args) {
    if (!this.snapshot || this.clicando) return Promise.resolve();
    this.clicando = true;
    return this.envia(controle, evento, args).finally(() => { this.clicando = false; });
  }

  // An edit's event (entering it, its text, leaving it, a box ticked): in the order they happened, after
  // whatever runs; never dropped, or the screen would check and store something else than was typed.
  envia(controle, evento, args) {
    const vez = this.fila.then(() => this.executa(controle, evento, args));
    this.fila = vez.catch(() => {});
    return vez;
  }

  async executa(controle, evento, args) {
    while (this.seguindo) await this.seguindo;
    if (!this.snapshot) return;
    this.ocupada = true;
    const avisos = this.raiz.querySelector('[data-avisos]');
    if (avisos) avisos.textContent = '';
    try {
      await api.comanda(this.snapshot, controle, evento, args, this.ui);
    } finally {
      this.ocupada = false;
    }
  }

  // A page control: a button per tab (the attention mark in its caption), the active tab's section
  // shown; choosing a tab is the screen's command, which loads it.
  abas(el, id, c) {
    const nomes = (c.nomes || '').split('\n');
    const itens = (c.itens || '').split('\n');
    const atual = nomes[Number(c.atual)] || nomes[0];
    el.replaceChildren(...nomes.map((nome, i) => {
      const b = Object.assign(document.createElement('button'), { type: 'button', textContent: itens[i] });
      b.setAttribute('role', 'tab');
      b.setAttribute('aria-selected', String(nome === atual));
      b.dataset.aba = nome;
      b.addEventListener('click', () => { if (nome !== atual) this.comanda(id, 'selecionar', { aba: nome }); });
      return b;
    }));
    for (const secao of this.raiz.querySelectorAll('[data-aba-de]'))
      if (secao.dataset.abaDe === id) secao.hidden = secao.dataset.aba !== atual;
  }

  render(s) {
    this.snapshot = s;
    document.title = s.titulo;
    this.raiz.dataset.versao = s.versao;
    this.raiz.classList.toggle('somente-leitura', !s.habilitada);
    const status = this.raiz.querySelector('[data-status]');
    if (status) status.textContent = s.status;
    for (const [id, c] of Object.entries(s.controles)) {
      const el = this.raiz.querySelector(`[data-controle="${id}"]`);
      if (!el) continue;
      if (c.tipo === 'grade' || c.tipo === 'arvore') el.render(c);
      else if (c.tipo === 'abas') this.abas(el, id, c);
      else if (c.tipo === 'botao') { el.textContent = c.texto; el.disabled = !c.habilitado; }
      else {
        el.textContent = c.texto || '';
        if (c.dica !== undefined) el.title = c.dica;
        el.className = c.estilo || '';
      }
    }
    const lista = this.raiz.querySelector('[data-inconsistencias]');
    if (lista) lista.replaceChildren(...s.inconsistencias.map((t) => Object.assign(document.createElement('li'), { textContent: t })));
    if (s.execucao && s.execucao.estado !== 'concluida' && s.execucao.estado !== 'falhou' && !this.ocupada) {
      // A reloaded page takes up the execution it left.
      this.ocupada = true;
      this.seguindo = api.execucao(s.id, s.execucao.id, 0).then((r) => api.segue(s.id, r.dados, this.ui))
        .catch(() => {}).finally(() => { this.ocupada = false; this.seguindo = null; });
    }
  }
}
