# The navigation workload of bench/game/peer_bench.cpp on Godot 3.2: map 1's
# walkable polygons and level boxes read from peer_map1.txt, N agents walking
# from point to point (agent i to point (i * 7 + k) % P on its k-th leg, at
# 3.5 m/s along Navigation.get_simple_path), and one ray a frame from each
# agent's eye to the player's aim point. Prints the mean whole-frame time,
# by the wall clock (frame_us) and in CPU time of the main thread (cpu_us,
# from /proc/self/schedstat: what the benchmark on our side reports).
#   godot3-server --fixed-fps 60 --script peer_nav.gd --scene=FILE --agents=N --frames=F
extends SceneTree

const SPEED = 3.5
const EYE = Vector3(0, 1.6, 0)
const WARMUP = 60

var agents = []      # Spatial nodes
var paths = []       # remaining corners per agent
var legs = []
var points = []
var target = Vector3()
var nav
var n = 100
var frames = 600
var frame = 0
var seen = 0
var started = 0
var cpu_started = 0
var routes = 0
var walked = 0.0

func arg(name, fallback):
	for a in OS.get_cmdline_args():
		if a.begins_with("--" + name + "="):
			return a.split("=")[1]
	return fallback

func _init():
	n = int(arg("agents", "100"))
	frames = int(arg("frames", "600"))
	var f = File.new()
	if f.open(arg("scene", "peer_map1.txt"), File.READ) != OK:
		print("peer_nav: cannot read the scene file")
		quit()
		return
	var verts = PoolVector3Array()
	var polys = []
	var boxes = []
	while not f.eof_reached():
		var w = f.get_line().split(" ", false)
		if w.size() == 0:
			continue
		match w[0]:
			"V": verts.append(Vector3(float(w[1]), float(w[2]), float(w[3])))
			"P":
				var p = PoolIntArray()
				for i in range(1, w.size()):
					p.append(int(w[i]))
				polys.append(p)
			"B": boxes.append(w)
			"A": points.append(Vector3(float(w[1]), float(w[2]), float(w[3])))
			"T": target = Vector3(float(w[1]), float(w[2]), float(w[3]))
	f.close()
	nav = Navigation.new()
	get_root().add_child(nav)
	var mesh = NavigationMesh.new()
	mesh.set_vertices(verts)
	for p in polys:
		mesh.add_polygon(p)
	var instance = NavigationMeshInstance.new()
	instance.navmesh = mesh
	nav.add_child(instance)
	for w in boxes:
		var body = StaticBody.new()
		var shape = CollisionShape.new()
		var box = BoxShape.new()
		box.extents = Vector3(float(w[8]), float(w[9]), float(w[10]))
		shape.shape = box
		body.add_child(shape)
		body.transform = Transform(Basis(Quat(float(w[4]), float(w[5]), float(w[6]), float(w[7]))),
			Vector3(float(w[1]), float(w[2]), float(w[3])))
		get_root().add_child(body)
	for i in range(n):
		var a = Spatial.new()
		a.translation = points[i % points.size()]
		get_root().add_child(a)
		agents.append(a)
		legs.append(1)
		paths.append(route(a.translation, points[(i * 7 + 1) % points.size()]))

# The main thread's time on a CPU so far, in microseconds (0 where the
# system does not say).
func cpu_usec():
	var f = File.new()
	if f.open("/proc/self/schedstat", File.READ) != OK:
		return 0
	var w = f.get_line().split(" ", false)
	f.close()
	return int(w[0]) / 1000 if w.size() > 0 else 0

func route(from, to):
	routes += 1
	var p = Array(nav.get_simple_path(from, to, true))
	if p.size() > 0:
		p.pop_front()
	return p

func _iteration(delta):
	if frame == WARMUP:
		started = OS.get_ticks_usec()
		cpu_started = cpu_usec()
		seen = 0
		routes = 0
		walked = 0.0
	if frame == WARMUP + frames:
		var us = float(OS.get_ticks_usec() - started) / frames
		var cpu = float(cpu_usec() - cpu_started) / frames
		print("godot agents=%d frame_us=%.1f cpu_us=%.1f per_agent_us=%.2f seen=%.1f legs=%d speed=%.2f" % [n, us, cpu, cpu / n,
			float(seen) / frames, routes, walked / (frames * n * SPEED / 60.0)])
		quit()
		return false
	frame += 1
	var space = get_root().get_world().direct_space_state
	for i in range(n):
		var a = agents[i]
		var at = a.translation
		var p = paths[i]
		if p.empty():
			legs[i] += 1
			paths[i] = route(at, points[(i * 7 + legs[i]) % points.size()])
			p = paths[i]
		var step = SPEED * delta
		while step > 0 and not p.empty():
			var to = p[0] - at
			var d = to.length()
			if d <= step:
				at = p[0]
				p.pop_front()
				step -= d
			else:
				at += to / d * step
				step = 0
		walked += (at - a.translation).length()
		a.translation = at
		if space.intersect_ray(at + EYE, target).empty():
			seen += 1
	return false
