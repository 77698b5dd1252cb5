#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Fails when source files include each other in a circle.

A module is a header and its source file (x.h and x.cpp in one folder); module
A depends on module B when either of A's files has `#include "B.h"`. Any
circle of such dependencies is printed and the check fails. Usage:
include_circles.py [source root, default src]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def modules(root):
    """{module: set of modules it includes}, modules named by path without extension."""
    graph = {}
    for folder, _, files in os.walk(root):
        for name in files:
            stem, ext = os.path.splitext(name)
            if ext not in (".h", ".cpp"):
                continue
            path = os.path.join(folder, name)
            module = os.path.relpath(os.path.join(folder, stem), root)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            targets = graph.setdefault(module, set())
            for included in INCLUDE.findall(text):
                other = os.path.splitext(os.path.normpath(included))[0]
                if other != module:
                    targets.add(other)
    return graph


def circles(graph):
    """Every strongly connected group of more than one module (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        # An explicit stack: a deep include chain must not hit the recursion limit.
        work = [(node, iter(sorted(graph.get(node, ()))))]
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        while work:
            current, children = work[-1]
            advanced = False
            for child in children:
                if child not in graph:
                    continue
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[current] = min(low[current], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[current])
            if low[current] == index[current]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == current:
                        break
                if len(group) > 1:
                    found.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "src"
    graph = modules(root)
    found = circles(graph)
    for group in found:
        members = set(group)
        print("These files include each other in a circle:")
        for module in group:
            inside = sorted(graph[module] & members)
            print(f"  {module} -> {', '.join(inside)}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
